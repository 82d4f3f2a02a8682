/*
 * Turns the authored run of text into one DrawText, with lengths scaled to window pixels. When
 * shrinkToFit applies, Draw measures the text and lowers the common scale before any length is
 * worked out, so glyphs, outline, weight and shadow shrink alike. The measured width is kept
 * between calls and dropped when the text changes or the fields are described.
 */
#include "engine/ui/text.h"

#include "engine/text/text_layout.h"

namespace engine::ui {

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    _measuredAt = 0.0f;  // any pass over the fields may write the text or its font
    fields.Text("text", _text);
    fields.Number("size", _size).Min(0);
    fields.Enum("font", _font, {{"Body", int(FontId::Body)}, {"Icons", int(FontId::Icons)}});
    fields.Number("outlineWidth", _outlineWidth).Min(0);
    fields.Colour("outlineColour", _outlineColour);
    fields.Number("weight", _weight).Min(0);
    fields.Number("shadowOffset", _shadowOffset).Min(0);
    fields.Colour("shadowColour", _shadowColour);
    fields.Enum("horizontal", _horizontal,
                {{"Left", int(HorizontalAlign::Left)},
                 {"Centre", int(HorizontalAlign::Centre)},
                 {"Right", int(HorizontalAlign::Right)}});
    fields.Enum("vertical", _vertical,
                {{"Bottom", int(VerticalAlign::Bottom)},
                 {"Middle", int(VerticalAlign::Middle)},
                 {"Top", int(VerticalAlign::Top)}});
    fields.Bool("wrap", _wrap);
    fields.Bool("shrinkToFit", _shrinkToFit);
}

void Text::Draw(const DrawContext& context, DrawList& list) const {
    const float alpha = _colour.a * context.alpha;
    if (alpha <= 0.0f || _text.empty()) return;
    float scale = context.pixelsPerUnit;
    // Wrapped text is left at its authored size, because this measure treats the text as
    // unwrapped.
    if (_shrinkToFit && !_wrap) {
        // The outline stands out on both sides of the glyphs, so it takes room too.
        const float pixelSize = _size * scale;
        // The key is the size before shrinking, so a change of rect width alone needs no new
        // measure. Sizes of zero or below are measured each time, as 0 also marks a missing
        // measure.
        if (_measuredAt != pixelSize || pixelSize <= 0.0f) {
            _measuredWidth = MeasureText(_font, pixelSize, _text).x;
            _measuredAt = pixelSize;
        }
        const float width = _measuredWidth + 2.0f * _outlineWidth * scale;
        const float room = context.rect.size().x;
        // With a scale of 1, a measured width of 396 and an outline of 2, the width is 400; a room
        // of 200 halves the scale, so size 48 is drawn at 24. An empty room leaves the scale alone
        // rather than making it zero.
        if (width > room && room > 0.0f) scale *= room / width;
    }
    DrawText text;
    text.rect = context.rect;
    text.utf8 = _text;
    text.font = _font;
    text.pixelSize = _size * scale;
    text.horizontal = _horizontal;
    text.vertical = _vertical;
    text.wrap = _wrap;
    text.colour = Colour(glm::vec3(_colour), alpha);
    text.outlineWidth = _outlineWidth * scale;
    text.outline = _outlineColour;
    text.outline.a *= alpha;
    text.weight = _weight * scale;
    text.shadowOffset = _shadowOffset * scale;
    text.shadow = _shadowColour;
    text.shadow.a *= alpha;
    list.add(text);
}

}  // namespace engine::ui
