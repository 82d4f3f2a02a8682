#pragma once
// A behaviour that takes part in laying out its object: Canvas::Layout asks it to set the
// object's rect from the parent's size before the object's rect is worked out, and to place
// the children inside the object's own size before they are. Sizes are in the parent's and the
// object's layout units (canvas units before any scale of the object and its parents).

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class RectTransform;

class LayoutRule {
public:
    virtual ~LayoutRule() = default;
    virtual void ShapeSelf(RectTransform&, glm::vec2 /*parentSize*/) {}
    virtual void PlaceChildren(SceneObject&, glm::vec2 /*ownSize*/) {}
};

}  // namespace engine::ui
