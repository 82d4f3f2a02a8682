#pragma once
// Reading the laid-out user interface: drawing it, hit testing it, and finding what is shown
// (a scripted driver taps objects by name through the real hit test and reports the texts).
// All of it works on the rects of the last Layout and needs no GL.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/draw_list.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

// Appends every active graphic of every root canvas, canvases in hierarchy order and within
// one a parent before its children (so children are drawn over it), a graphic's opacity
// multiplied by the CanvasGroups above it.
void BuildDrawList(Scene& scene, DrawList& list);

// The object of the topmost raycast target under a window pixel (reverse drawing order), or
// null when the pixel is over no target. Opacity plays no part: a faded panel still takes
// taps until it is deactivated.
SceneObject* HitTest(Scene& scene, glm::vec2 pixel);

struct VisibleObject {
    SceneObject* object = nullptr;
    PixelRect rect;  // window pixels
};

// The first active object of that name under a root canvas, in drawing order.
std::optional<VisibleObject> FindVisible(Scene& scene, std::string_view name);

struct VisibleText {
    std::string object;  // the name of the object holding the text
    std::string text;
    PixelRect rect;
};

// Every active Text under a root canvas, in drawing order, empty ones included.
std::vector<VisibleText> VisibleTexts(Scene& scene);

}  // namespace engine::ui
