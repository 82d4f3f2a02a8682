#pragma once
// The frame's world draw list, read from the scene: the camera of the first active CameraView,
// the light of the first active LightSettings (or the renderer's defaults), and what every
// WorldGraphic on an active object adds. Drawing only reads the scene, and needs no GL.

#include "engine/world_draw_list.h"

namespace engine {

class Scene;

// Clears `list` and fills it. Its mesh cache is the scene's WorldBindings' (null when the scene
// is not bound). Returns false when no CameraView is active: there is no world to draw then,
// and the list keeps a default camera.
bool BuildWorldDrawList(const Scene& scene, WorldDrawList& list);

// The same list, kept by the scene's WorldBindings from frame to frame (see KeptDrawList): what
// has not changed since the last call is not read again. Null when the scene is not bound or no
// CameraView is active. The list is the bindings' own; it stays valid while they exist, and is
// brought up to date again by the next call.
WorldDrawList* KeptWorldDrawList(const Scene& scene);

}  // namespace engine
