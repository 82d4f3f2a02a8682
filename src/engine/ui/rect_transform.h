#pragma once
// Where a user-interface object sits inside its parent's rect. Units are canvas units: the
// pixels of the canvas's reference resolution. The parent's rect is cut at anchorMin..anchorMax
// (fractions of its size); sizeDelta is added to that span, and the rect's pivot sits at the
// same fraction of the span plus anchoredPosition. Equal anchors give a fixed-size rect
// pinned to a point of the parent; anchors (0,0)..(1,1) with sizeDelta 0 fill it.
// Scale works about the pivot and carries on to the children.
//
// Canvas::Layout works out the rects each frame; read them afterwards.

#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/fields.h"
#include "engine/draw_list.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class CanvasGroup;
class Graphic;
class LayoutRule;

class RectTransform final : public Describable {
public:
    RectTransform() { ++_changes; }

    // Counts changes to the values that laying out reads, and rects made, in every scene: a
    // canvas lays out again only after it moved (see ui::Layout).
    static uint64_t changes() { return _changes; }

    glm::vec2 anchorMin() const { return _anchorMin; }
    void anchorMin(glm::vec2 anchor) { Set(_anchorMin, anchor); }
    glm::vec2 anchorMax() const { return _anchorMax; }
    void anchorMax(glm::vec2 anchor) { Set(_anchorMax, anchor); }
    glm::vec2 pivot() const { return _pivot; }
    void pivot(glm::vec2 pivot) { Set(_pivot, pivot); }
    glm::vec2 anchoredPosition() const { return _anchoredPosition; }
    void anchoredPosition(glm::vec2 position) { Set(_anchoredPosition, position); }
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void sizeDelta(glm::vec2 size) { Set(_sizeDelta, size); }
    glm::vec2 scale() const { return _scale; }
    void scale(glm::vec2 scale) { Set(_scale, scale); }
    // Set by a layout rule that fits the object to the window (FitInParent); multiplies scale,
    // so motion that scales the object keeps working on top.
    float layoutScale() const { return _layoutScale; }
    void layoutScale(float scale) { Set(_layoutScale, scale); }
    // Degrees about Z, counter-clockwise. Kept for motion; the draw list has no rotation, so
    // drawing and hit tests use the unrotated rect.
    float rotation() const { return _rotation; }
    void rotation(float degrees) { _rotation = degrees; }
    // Added to anchoredPosition by code (motion, shakes) without touching the authored value.
    glm::vec2 offset() const { return _offset; }
    void offset(glm::vec2 offset) { Set(_offset, offset); }

    // From the last layout: the drawn rect in canvas units (origin bottom left of the canvas)
    // and in window pixels (origin bottom left of the window), the scale of this object and
    // its parents, and window pixels per authored unit (for radii, outlines, text size).
    PixelRect canvasRect() const { return _canvasRect; }
    PixelRect pixelRect() const { return _pixelRect; }
    glm::vec2 accumulatedScale() const { return _accumulatedScale; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }

    void Describe(Fields& fields) override;

    // What on its object lays it out and draws into it, and the group that fades it, in the
    // order the object holds them. Each of them tells the rect when it wakes, so laying out
    // and drawing never look for them.
    const std::vector<LayoutRule*>& rules() const { return _rules; }
    const std::vector<const Graphic*>& graphics() const { return _graphics; }
    const CanvasGroup* group() const { return _group; }
    // Reads them again from the object's behaviours.
    void Gather(const SceneObject& object);

private:
    friend class Canvas;

    // A change is a change of bits, so that a zero's sign counts too.
    template <class T>
    void Set(T& field, T value) {
        if (std::memcmp(&field, &value, sizeof(T)) != 0) ++_changes;
        field = value;
    }
    static inline uint64_t _changes = 0;

    std::vector<LayoutRule*> _rules;
    std::vector<const Graphic*> _graphics;
    const CanvasGroup* _group = nullptr;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
    glm::vec2 _scale{1.0f};
    float _layoutScale = 1.0f;
    float _rotation = 0.0f;
    glm::vec2 _offset{0.0f};

    PixelRect _canvasRect;
    PixelRect _pixelRect;
    glm::vec2 _accumulatedScale{1.0f};
    float _pixelsPerUnit = 1.0f;
};

}  // namespace engine::ui
