/*
 * Gives a graphic's object a rect that lists it for drawing, and describes the fields graphics
 * share.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Graphic::Awake() {
    object().AddRect().Gather(object());
}

void Graphic::Describe(Fields& fields) {
    fields.Colour("colour", _colour);
    fields.Bool("raycastTarget", _raycastTarget);
}

}  // namespace engine::ui
