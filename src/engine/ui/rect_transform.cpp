#include "engine/ui/rect_transform.h"

namespace engine::ui {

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
