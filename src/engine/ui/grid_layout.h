#pragma once
// Places the shown children of its object in a grid of equal cells, filled row by row from the
// top and centred across: as many columns as the object's width holds (at least one, at most
// `maxColumns` when that is above zero). `cellSize`, `spacing` and `padding` (left, top) are in
// canvas units; each child keeps its own size and sits at the top centre of its cell. Hidden
// children take no cell, so a page whose cards come and go closes up.
//
//   {"type": "GridLayout", "cellSize": [680, 300], "spacing": [30, 30], "padding": [0, 40]}

#include <glm/vec2.hpp>

#include "engine/scene/behaviour.h"
#include "engine/ui/layout_rule.h"

namespace engine::ui {

class GridLayout final : public Behaviour, public LayoutRule {
public:
    void Awake() override;
    void Describe(Fields& fields) override;
    void PlaceChildren(SceneObject& object, glm::vec2 ownSize) override;

    // From the last layout.
    int columns() const { return _columns; }

private:
    glm::vec2 _cellSize{100.0f};
    glm::vec2 _spacing{0.0f};
    glm::vec2 _padding{0.0f};
    int _maxColumns = 0;
    int _columns = 1;
};

}  // namespace engine::ui
