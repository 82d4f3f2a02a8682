/*
 * Answers what is on screen by walking the root canvases depth first: what to draw, what lies
 * under a pixel, and which objects and texts are shown. The queries share one walk, so drawing and
 * hit testing agree on order and on what is hidden. Positions come from the rects of the last
 * layout, so that must have run first.
 */
#include "engine/ui/ui_draw.h"

#include <functional>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

using Visit = std::function<void(SceneObject& object, float alpha)>;

// Each active object below (and including) `object`, parents first, with the opacity of the
// groups above it and on it.
void Walk(SceneObject& object, float alpha, const Visit& visit) {
    // Returning here skips the whole subtree, so an inactive parent hides children that are
    // themselves active.
    if (!object.activeSelf() || object.destroyed()) return;
    const RectTransform* rect = object.rect();
    // alpha is this call's own copy, so a group fades its subtree but not its siblings; a group at
    // 0.5 inside another at 0.5 gives 0.25.
    if (const CanvasGroup* group = rect ? rect->group() : object.GetBehaviour<CanvasGroup>())
        alpha *= group->alpha();
    // Visiting before the children puts a parent's graphics beneath theirs.
    visit(object, alpha);
    for (SceneObject* child : object.children()) Walk(*child, alpha, visit);
}

void WalkCanvases(Scene& scene, const Visit& visit) {
    for (Canvas* canvas : RootCanvases(scene)) Walk(canvas->object(), 1.0f, visit);
}

}  // namespace

void BuildDrawList(Scene& scene, DrawList& list) {
    WalkCanvases(scene, [&](SceneObject& object, float alpha) {
        const RectTransform* rect = object.rect();
        if (!rect) return;
        DrawContext context{rect->pixelRect(), rect->pixelsPerUnit(), alpha};
        for (const Graphic* graphic : rect->graphics()) graphic->Draw(context, list);
    });
}

SceneObject* HitTest(Scene& scene, glm::vec2 pixel) {
    SceneObject* topmost = nullptr;
    // Later in drawing order is on top, so the last hit wins.
    WalkCanvases(scene, [&](SceneObject& object, float) {
        const RectTransform* rect = object.rect();
        // This ends the visit to this object only; children that stick out of its rect are still
        // tested.
        if (!rect || !rect->pixelRect().contains(pixel)) return;
        for (const Graphic* graphic : rect->graphics()) {
            // Only raycastTarget counts here, not opacity.
            if (graphic->raycastTarget()) topmost = &object;
        }
    });
    return topmost;
}

std::optional<VisibleObject> FindVisible(Scene& scene, std::string_view name) {
    std::optional<VisibleObject> found;
    WalkCanvases(scene, [&](SceneObject& object, float) {
        // The walk cannot be cut short, so once something is found the remaining visits do
        // nothing, and the first match in drawing order wins.
        if (found || object.name() != name || !object.rect()) return;
        found = VisibleObject{&object, object.rect()->pixelRect()};
    });
    return found;
}

std::vector<VisibleText> VisibleTexts(Scene& scene) {
    std::vector<VisibleText> texts;
    WalkCanvases(scene, [&](SceneObject& object, float) {
        for (const Text* text : object.GetBehaviours<Text>()) {
            // A text whose object has no rect is still listed, with a default PixelRect.
            const PixelRect rect = object.rect() ? object.rect()->pixelRect() : PixelRect{};
            texts.push_back(VisibleText{object.name(), text->text(), rect});
        }
    });
    return texts;
}

}  // namespace engine::ui
