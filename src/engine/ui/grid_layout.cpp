/*
 * Places children by writing their anchors, pivot and position, leaving their size alone.
 * PlaceChildren works out the columns from the width, counts the children that take a cell, then
 * goes over them again in the same order to place them.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void GridLayout::Awake() {
    if (RectTransform* rect = object().rect()) rect->Gather(object());
}

void GridLayout::Describe(Fields& fields) {
    fields.Vector("cellSize", _cellSize).Min(1);
    fields.Vector("spacing", _spacing).Min(0);
    fields.Vector("padding", _padding).Min(0);
    fields.Number("maxColumns", _maxColumns).Min(0);
}

void GridLayout::PlaceChildren(SceneObject& object, glm::vec2 ownSize) {
    const float width = ownSize.x - 2.0f * _padding.x;
    // n cells need only n - 1 gaps, so one spacing is added to the width before dividing. With
    // cells of 680, spacing 30 and width 1400, 1430 / 710 gives 2 columns.
    int columns = std::max(
        1, static_cast<int>(std::floor((width + _spacing.x) / (_cellSize.x + _spacing.x))));
    if (_maxColumns > 0) columns = std::min(columns, _maxColumns);

    int shown = 0;
    for (const SceneObject* child : object.children()) {
        if (child->activeSelf() && child->rect()) ++shown;
    }
    // Fewer children than columns narrow the grid; at least 1 keeps the division by _columns below
    // valid.
    _columns = std::max(1, std::min(columns, shown));

    // Cells from the top centre of the object: x of a cell's centre, y of its top edge. A last
    // row that is not full is centred too.
    int index = 0;
    for (SceneObject* child : object.children()) {
        RectTransform* rect = child->rect();
        if (!child->activeSelf() || !rect) continue;
        const int column = index % _columns;
        const int row = index / _columns;
        ++index;
        // With 5 children in 3 columns, row 1 holds min(3, 5 - 3) = 2.
        const int inRow = std::min(_columns, shown - row * _columns);
        const float rowWidth = inRow * _cellSize.x + (inRow - 1) * _spacing.x;
        rect->anchorMin(glm::vec2(0.5f, 1.0f));
        rect->anchorMax(glm::vec2(0.5f, 1.0f));
        rect->pivot(glm::vec2(0.5f, 1.0f));
        rect->anchoredPosition(
            glm::vec2(-rowWidth * 0.5f + _cellSize.x * 0.5f + column * (_cellSize.x + _spacing.x),
                      -_padding.y - row * (_cellSize.y + _spacing.y)));
    }
}

}  // namespace engine::ui
