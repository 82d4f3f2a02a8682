/*
 * Lays out user-interface trees. Each root canvas works out a scale from the window, then walks
 * its objects from parent to child, turning anchors into rects in canvas units and in pixels.
 * OnEnable and OnDisable keep a list of canvases per scene, from which the roots are filtered and
 * sorted when next asked for. The scene-wide Layout skips a root whose recorded inputs still
 * match, and otherwise stores the safe area before laying it out, because Canvas::Layout reads it
 * from the member.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/scene.h"
#include "engine/ui/layout_rule.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Canvas::Awake() {
    object().AddRect();
}

void Canvas::Describe(Fields& fields) {
    fields.Vector("referenceResolution", _referenceResolution).Min(1);
    fields.Number("matchWidthOrHeight", _matchWidthOrHeight).Min(0).Max(1);
}

void Canvas::LayoutObject(SceneObject& object, PixelRect parentRect, glm::vec2 scale,
                          glm::vec2 offset, float canvasScale) {
    RectTransform* rect = object.rect();
    // An object without a rect hands its parent's rect and mapping to its children unchanged.
    if (rect) {
        // Rules run before the anchors, size and pivot are read, so what they set on the rect
        // counts in this same pass.
        for (LayoutRule* rule : rect->rules()) rule->ShapeSelf(*rect, parentRect.size());
        const glm::vec2 anchorLow = parentRect.min + parentRect.size() * rect->anchorMin();
        const glm::vec2 anchorHigh = parentRect.min + parentRect.size() * rect->anchorMax();
        const glm::vec2 span = anchorHigh - anchorLow;
        // The size delta is added to the span between the anchors. In a parent 200 wide, anchors 0
        // and 1 with a delta of -20 give 180; with a centred pivot and no shift, the rect runs
        // from 10 to 190. Where the anchors coincide, the delta is the whole size.
        const glm::vec2 size = span + rect->sizeDelta();
        const glm::vec2 pivot =
            anchorLow + span * rect->pivot() + rect->anchoredPosition() + rect->offset();
        PixelRect own;
        own.min = pivot - size * rect->pivot();
        own.max = own.min + size;

        // Scaling about the pivot: point -> parent(pivot + ownScale * (point - pivot)).
        const glm::vec2 ownScale = rect->scale() * rect->layoutScale();
        // Must come before scale is updated, since it needs the parent's scale. With a pivot at
        // 50, an own scale of 2 and an identity parent, the offset is -50: point 50 stays put and
        // 60 maps to 70.
        offset = scale * (pivot - ownScale * pivot) + offset;
        scale = scale * ownScale;
        parentRect = own;

        const glm::vec2 a = own.min * scale + offset;
        const glm::vec2 b = own.max * scale + offset;
        // A negative scale swaps the corners, so they are sorted again to keep min below max.
        rect->_canvasRect.min = glm::min(a, b);
        rect->_canvasRect.max = glm::max(a, b);
        rect->_pixelRect.min = rect->_canvasRect.min * canvasScale;
        rect->_pixelRect.max = rect->_canvasRect.max * canvasScale;
        rect->_accumulatedScale = scale;
        // One number for both axes, the mean of their magnitudes: a scale of (2, 1) on a canvas
        // scale of 1.5 gives 2.25.
        rect->_pixelsPerUnit = canvasScale * (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
    }
    if (rect) {
        // Children are placed once this object's size is known and before the recursion below
        // reads their rects. The size is the one before scaling.
        for (LayoutRule* rule : rect->rules()) rule->PlaceChildren(object, parentRect.size());
    }
    for (SceneObject* child : object.children()) {
        LayoutObject(*child, parentRect, scale, offset, canvasScale);
    }
}

Canvas::Inputs Canvas::Now(glm::vec2 windowPixels, SafeArea safeArea) const {
    Scene& scene = this->scene();
    return Inputs{windowPixels,
                  safeArea,
                  _referenceResolution,
                  _matchWidthOrHeight,
                  RectTransform::changes(),
                  scene.hierarchyChanges()};
}

namespace {

// Bit for bit, so that a layout is skipped only where it would write the very same values.
template <class T>
bool SameBits(const T& a, const T& b) {
    // Needs types without padding, such as the floats and float structs compared here. Unlike ==,
    // it finds a NaN equal to itself and tells 0 from -0.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool Canvas::LaidOut(glm::vec2 windowPixels, SafeArea safeArea) const {
    if (!_laidOut) return false;
    const Inputs now = Now(windowPixels, safeArea);
    const Inputs& was = _laidOutFrom;
    return SameBits(now.window, was.window) && SameBits(now.safeArea, was.safeArea) &&
           SameBits(now.referenceResolution, was.referenceResolution) &&
           SameBits(now.matchWidthOrHeight, was.matchWidthOrHeight) &&
           now.rectChanges == was.rectChanges && now.hierarchyChanges == was.hierarchyChanges;
}

void Canvas::Layout(glm::vec2 windowPixels) {
    // At least one pixel each way, so that an empty window can't send the logarithms or the
    // divisions below to infinity.
    const glm::vec2 window = glm::max(windowPixels, glm::vec2(1.0f));
    const glm::vec2 reference = glm::max(_referenceResolution, glm::vec2(1.0f));
    const float byWidth = std::log2(window.x / reference.x);
    const float byHeight = std::log2(window.y / reference.y);
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean. For a 1080x1920 reference in a 2160x1920 window,
    // a match of 0.5 blends 1 and 0 into 0.5, a scale of about 1.414.
    _scaleFactor = std::exp2(byWidth + (byHeight - byWidth) * match);
    _size = window / _scaleFactor;

    RectTransform& rect = object().AddRect();
    // The canvas's own rect is written directly, so its anchors and scale have no say: it covers
    // the window.
    rect._canvasRect = PixelRect{glm::vec2(0.0f), _size};
    rect._pixelRect = PixelRect{glm::vec2(0.0f), window};
    rect._accumulatedScale = glm::vec2(1.0f);
    rect._pixelsPerUnit = _scaleFactor;

    PixelRect safe;
    safe.min = glm::vec2(_safeArea.left, _safeArea.bottom) / _scaleFactor;
    // Insets larger than the window leave an empty rect, not an inverted one.
    safe.max = glm::max(safe.min, _size - glm::vec2(_safeArea.right, _safeArea.top) / _scaleFactor);
    for (SceneObject* child : object().children()) {
        LayoutObject(*child, safe, glm::vec2(1.0f), glm::vec2(0.0f), _scaleFactor);
    }
    // Taken after the layout: rules set rects as it goes, from what it reads, so a second
    // layout from here would set the same values again.
    _laidOut = true;
    // Records the window as passed in, before the one-pixel minimum, because LaidOut compares it
    // with the caller's raw value.
    _laidOutFrom = Now(windowPixels, _safeArea);
}

namespace {

bool IsRootCanvas(const SceneObject& object) {
    // The search starts at the parent so that a canvas doesn't find itself.
    const SceneObject* above = object.parent();
    return !(above && above->GetBehaviourInParent<Canvas>());
}

// The enabled canvases of a scene. Each joins as it is enabled and leaves as it is disabled;
// the root canvases are sorted out again only when that or the hierarchy changed.
struct Canvases {
    const Scene* scene = nullptr;
    std::vector<Canvas*> enabled;
    std::vector<Canvas*> roots;  // in hierarchy order
    bool stale = true;
    uint64_t rankVersion = 0;
};

std::vector<Canvases>& AllCanvases() {
    static std::vector<Canvases> all;
    return all;
}

Canvases& CanvasesOf(const Scene& scene) {
    std::vector<Canvases>& all = AllCanvases();
    for (Canvases& canvases : all) {
        if (canvases.scene == &scene) return canvases;
    }
    // A scene whose canvases have all gone leaves its place to the next.
    for (Canvases& canvases : all) {
        if (canvases.enabled.empty()) {
            // The reset also sets stale, so the new scene's roots are built from nothing.
            canvases = Canvases{};
            canvases.scene = &scene;
            return canvases;
        }
    }
    // Growing the vector can move its entries, so don't hold a reference to another scene's entry
    // or root list across this call.
    all.push_back(Canvases{});
    all.back().scene = &scene;
    return all.back();
}

const std::vector<Canvas*>& RootsOf(Scene& scene) {
    Canvases& canvases = CanvasesOf(scene);
    const uint64_t version = scene.rankVersion();
    // The rank version catches moves in the hierarchy, which can change both the order and which
    // canvases are roots.
    if (canvases.stale || canvases.rankVersion != version) {
        canvases.stale = false;
        canvases.rankVersion = version;
        canvases.roots.clear();
        for (Canvas* canvas : canvases.enabled) {
            if (IsRootCanvas(canvas->object())) canvases.roots.push_back(canvas);
        }
        std::sort(canvases.roots.begin(), canvases.roots.end(), [&](Canvas* a, Canvas* b) {
            return scene.HierarchyRank(a->object()) < scene.HierarchyRank(b->object());
        });
    }
    return canvases.roots;
}

}  // namespace

void Canvas::OnEnable() {
    Canvases& canvases = CanvasesOf(scene());
    canvases.enabled.push_back(this);
    canvases.stale = true;
}

void Canvas::OnDisable() {
    Canvases& canvases = CanvasesOf(scene());
    std::vector<Canvas*>& enabled = canvases.enabled;
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
    // The old root list still holds this pointer, and the flag makes RootsOf rebuild it before
    // handing it out again.
    canvases.stale = true;
}

const std::vector<Canvas*>& RootCanvases(Scene& scene) {
    return RootsOf(scene);
}

void Layout(Scene& scene, glm::vec2 windowPixels, SafeArea safeArea) {
    // Laying out a canvas enables or disables nothing, so the list holds still.
    for (Canvas* canvas : RootsOf(scene)) {
        if (canvas->LaidOut(windowPixels, safeArea)) continue;
        canvas->safeArea(safeArea);
        canvas->Layout(windowPixels);
    }
}

}  // namespace engine::ui
