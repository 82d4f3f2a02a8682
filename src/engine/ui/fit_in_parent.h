#pragma once
// Sizes and scales a panel to the room its parent leaves, so one panel reads well from 9:21 to
// 21:9. The panel has two shapes: its authored sizeDelta (tall, for portrait windows) and
// `wideSize` (for landscape ones). Each is scaled to fit inside the parent with `margin` on
// every side (in the panel's own units, so it grows with the panel, as what sticks out of it
// does: a header, a close button), and the shape that comes out larger wins. The scale stays
// within
// minScale..maxScale; it multiplies the object's own scale, so motion that scales the panel
// still works on top.
//
//   {"type": "FitInParent", "wideSize": [1450, 936], "margin": [40, 62], "maxScale": 2}

#include <glm/vec2.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/layout_rule.h"

namespace engine::ui {

class FitInParent final : public Behaviour, public LayoutRule {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void ShapeSelf(RectTransform& rect, glm::vec2 parentSize) override;

    glm::vec2 tallSize() const { return _tallSize; }
    glm::vec2 wideSize() const { return _wideSize; }
    // From the last layout.
    bool wide() const { return _wide; }

private:
    glm::vec2 _tallSize{0.0f};  // the authored sizeDelta
    glm::vec2 _wideSize{0.0f};  // zero: the panel keeps one shape
    glm::vec2 _margin{0.0f};
    float _minScale = 0.0f;
    float _maxScale = 1.0f;
    bool _wide = false;
};

}  // namespace engine::ui
