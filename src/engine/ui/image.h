#pragma once
// A rounded box filling its rect: a colour (the top and, unless `gradient` tints it, the
// bottom), an outline, a drop shadow, and fillAmount for progress bars (the box drawn from the
// left to that fraction of its width). Lengths are in canvas units. Takes taps by default.

#include "engine/ui/graphic.h"

namespace engine::ui {

class Image final : public Graphic {
public:
    Image() : Graphic(true) {}
    void Describe(Fields& fields) override;
    void Draw(const DrawContext& context, DrawList& list) const override;

    float fillAmount() const { return _fillAmount; }
    void fillAmount(float fraction);  // clamped to 0..1
    Colour gradient() const { return _gradient; }
    void gradient(Colour bottomTint) { _gradient = bottomTint; }

private:
    Colour _gradient{1.0f};  // multiplies the colour at the bottom edge
    float _cornerRadius = 0.0f;
    float _outlineWidth = 0.0f;
    Colour _outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float _shadowOffset = 0.0f;
    float _shadowSoftness = 0.0f;
    Colour _shadowColour{0.0f, 0.0f, 0.0f, 0.25f};
    float _fillAmount = 1.0f;
};

}  // namespace engine::ui
