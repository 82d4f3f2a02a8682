/*
 * Gathers what a frame of the 3D world shows: a camera, a light, a mesh cache and whatever the
 * graphics append. One function refills a caller's list from nothing, taking enabled behaviours
 * from the scene's bindings or, for an unbound scene, from a walk over its objects. The other
 * hands out the list the bindings keep, setting its meshes, camera and light again on each call.
 */
#include "engine/bindings/world_draw.h"

#include "engine/bindings/camera_view.h"
#include "engine/bindings/light_settings.h"
#include "engine/bindings/world_bindings.h"
#include "engine/bindings/world_graphic.h"
#include "engine/scene/scene.h"

namespace engine {

bool BuildWorldDrawList(const Scene& scene, WorldDrawList& list) {
    list.clear();
    WorldBindings* bindings = WorldBindings::Of(scene);
    list.meshes = bindings ? &bindings->meshes() : nullptr;
    list.camera = WorldCamera();
    list.light = WorldLight();
    const CameraView* camera = nullptr;
    const LightSettings* light = nullptr;
    if (bindings) {
        // The bindings keep what is enabled, in hierarchy order.
        camera = bindings->camera();
        light = bindings->light();
        for (const auto& [behaviour, graphic] : bindings->graphics()) graphic->AddToWorld(list);
    } else {
        for (const SceneObject* object : scene.HierarchyOrder(true)) {
            // The first one met in the walk wins; once found, later objects are not asked.
            if (!camera) camera = object->GetBehaviour<CameraView>();
            if (!light) light = object->GetBehaviour<LightSettings>();
            for (const WorldGraphic* graphic : object->GetBehaviours<WorldGraphic>())
                graphic->AddToWorld(list);
        }
    }
    if (light) list.light = light->light();
    if (camera) list.camera = camera->camera();
    return camera != nullptr;
}

WorldDrawList* KeptWorldDrawList(const Scene& scene) {
    WorldBindings* bindings = WorldBindings::Of(scene);
    const CameraView* camera = bindings ? bindings->camera() : nullptr;
    if (!camera) return nullptr;
    const LightSettings* light = bindings->light();
    WorldDrawList& list = bindings->drawn();
    list.meshes = &bindings->meshes();
    list.camera = camera->camera();
    // Without a light the default is written back, as the kept list may still hold an earlier one.
    list.light = light ? light->light() : WorldLight();
    return &list;
}

}  // namespace engine
