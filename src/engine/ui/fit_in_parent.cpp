/*
 * Gives a panel one of two shapes at each layout and scales it to its parent. ShapeSelf overwrites
 * sizeDelta with the winning shape, so Awake must first keep the authored value as the tall one.
 */
#include "engine/ui/fit_in_parent.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// The largest scale at which `size` with `margin` on every side fits inside `room`.
float FitScale(glm::vec2 size, glm::vec2 margin, glm::vec2 room) {
    // A shape with no area scores 0, and wide wins only when strictly larger, so an unset wideSize
    // leaves the panel tall.
    if (size.x <= 0.0f || size.y <= 0.0f) return 0.0f;
    const glm::vec2 outer = size + 2.0f * margin;
    return std::max(0.0f, std::min(room.x / outer.x, room.y / outer.y));
}

}  // namespace

void FitInParent::Describe(Fields& fields) {
    fields.Vector("wideSize", _wideSize).Min(0);
    fields.Vector("margin", _margin).Min(0);
    fields.Number("minScale", _minScale).Min(0);
    fields.Number("maxScale", _maxScale).Min(0);
}

void FitInParent::Awake() {
    RectTransform& rect = object().AddRect();
    rect.Gather(object());
    _tallSize = rect.sizeDelta();
}

void FitInParent::ShapeSelf(RectTransform& rect, glm::vec2 parentSize) {
    const float tall = FitScale(_tallSize, _margin, parentSize);
    const float wide = FitScale(_wideSize, _margin, parentSize);
    _wide = wide > tall;
    rect.sizeDelta(_wide ? _wideSize : _tallSize);
    // The inner max keeps the clamp's bounds in order: when minScale exceeds maxScale, minScale
    // wins.
    rect.layoutScale(std::clamp(std::max(tall, wide), _minScale, std::max(_minScale, _maxScale)));
}

}  // namespace engine::ui
