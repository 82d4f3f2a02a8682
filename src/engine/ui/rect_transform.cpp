/*
 * Keeps a rect's lists of the behaviours that lay out, draw and fade its object, and describes its
 * authored fields. The lists hold plain pointers into the object's behaviours and do not own them.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rule.h"

namespace engine::ui {

// Rebuilds everything from scratch, so several behaviours on one object can each call it on waking
// without adding duplicates.
void RectTransform::Gather(const SceneObject& object) {
    ++_changes;  // a new rule lays the rect out differently
    _rules.clear();
    _graphics.clear();
    _group = nullptr;
    for (const auto& behaviour : object.behaviours()) {
        if (auto* rule = dynamic_cast<LayoutRule*>(behaviour.get())) _rules.push_back(rule);
        if (auto* graphic = dynamic_cast<const Graphic*>(behaviour.get()))
            _graphics.push_back(graphic);
        // The first group found is kept; later ones on the same object are ignored.
        if (!_group) _group = dynamic_cast<const CanvasGroup*>(behaviour.get());
    }
}

void RectTransform::Describe(Fields& fields) {
    fields.Vector("anchorMin", _anchorMin);
    fields.Vector("anchorMax", _anchorMax);
    fields.Vector("pivot", _pivot);
    fields.Vector("anchoredPosition", _anchoredPosition);
    fields.Vector("sizeDelta", _sizeDelta);
    fields.Vector("scale", _scale);
    fields.Number("rotation", _rotation);
}

}  // namespace engine::ui
