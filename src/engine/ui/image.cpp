/*
 * Turns the authored box into one DrawShape per Draw call. Lengths are multiplied by pixelsPerUnit
 * to become window pixels, and the image's own opacity times that of its groups fades the fill,
 * outline and shadow together.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine::ui {

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Colour("gradient", _gradient);
    fields.Number("cornerRadius", _cornerRadius).Min(0);
    fields.Number("outlineWidth", _outlineWidth).Min(0);
    fields.Colour("outlineColour", _outlineColour);
    fields.Number("shadowOffset", _shadowOffset).Min(0);
    fields.Number("shadowSoftness", _shadowSoftness).Min(0);
    fields.Colour("shadowColour", _shadowColour);
    fields.Number("fillAmount", _fillAmount).Min(0).Max(1);
}

void Image::fillAmount(float fraction) {
    _fillAmount = std::clamp(fraction, 0.0f, 1.0f);
}

void Image::Draw(const DrawContext& context, DrawList& list) const {
    const float alpha = _colour.a * context.alpha;
    // A fully faded image adds nothing to the list, not even its outline or shadow.
    if (alpha <= 0.0f) return;
    const float scale = context.pixelsPerUnit;
    DrawShape shape;
    shape.rect = context.rect;
    shape.cornerRadius = _cornerRadius * scale;
    shape.top = Colour(glm::vec3(_colour), alpha);
    // Built from top, so the bottom edge already carries the combined alpha.
    shape.bottom = shape.top * _gradient;
    shape.outlineWidth = _outlineWidth * scale;
    shape.outline = _outlineColour;
    // With colour alpha 0.5 in a group at 0.5, an opaque outline is drawn at 0.25.
    shape.outline.a *= alpha;
    shape.shadowOffset = _shadowOffset * scale;
    shape.shadowSoftness = _shadowSoftness * scale;
    shape.shadow = _shadowColour;
    shape.shadow.a *= alpha;
    shape.fill = _fillAmount;
    list.add(shape);
}

}  // namespace engine::ui
