#pragma once
// A run of text laid out in its rect. Size, outline, weight and shadow are in canvas units.
// With shrinkToFit, a line too wide for the rect is drawn smaller, all its measures alike, so
// that it fits the rect's width. Lets taps through by default.

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Text final : public Graphic {
public:
    Text() : Graphic(false) {}
    void Describe(Fields& fields) override;
    void Draw(const DrawContext& context, DrawList& list) const override;

    const std::string& text() const { return _text; }
    void text(std::string text) {
        _text = std::move(text);
        _measuredAt = 0.0f;
    }
    float size() const { return _size; }
    void size(float size) { _size = size; }
    HorizontalAlign horizontal() const { return _horizontal; }
    void horizontal(HorizontalAlign align) { _horizontal = align; }
    VerticalAlign vertical() const { return _vertical; }
    void vertical(VerticalAlign align) { _vertical = align; }
    bool shrinkToFit() const { return _shrinkToFit; }
    void shrinkToFit(bool shrink) { _shrinkToFit = shrink; }

private:
    std::string _text;
    float _size = 48.0f;
    FontId _font = FontId::Body;
    float _outlineWidth = 0.0f;
    Colour _outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float _weight = 0.0f;
    float _shadowOffset = 0.0f;
    Colour _shadowColour{0.0f, 0.0f, 0.0f, 0.35f};
    HorizontalAlign _horizontal = HorizontalAlign::Centre;
    VerticalAlign _vertical = VerticalAlign::Middle;
    bool _wrap = false;
    bool _shrinkToFit = false;
    // The width of the text at `_measuredAt` pixels, kept for shrinkToFit so that an unchanged
    // text is measured once, not every frame; 0 when not measured since the text changed.
    mutable float _measuredAt = 0.0f;
    mutable float _measuredWidth = 0.0f;
};

}  // namespace engine::ui
