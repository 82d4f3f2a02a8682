/*
 * Turns a text behaviour's fields into a world label and appends it to the draw list. The setters
 * and moves of the object call Redraw, which has a kept list ask AddToWorld again; until then the
 * label added earlier stands. The behaviour hears of moves from Awake, where it starts following
 * its transform, until OnDestroy.
 */
#include "engine/bindings/world_text.h"

#include "engine/scene/scene_object.h"

namespace engine {

void WorldText::Describe(Fields& fields) {
    Behaviour::Describe(fields);
    fields.Text("text", _text);
    fields.Number("size", _size).Min(0);
    fields.Number("worldSize", _worldSize).Min(0);
    fields.Vector("offset", _offset);
    fields.Number("lift", _lift);
    fields.Enum("font", _font, {{"Body", int(FontId::Body)}, {"Icons", int(FontId::Icons)}});
    fields.Colour("colour", _colour);
    fields.Number("outlineWidth", _outlineWidth).Min(0);
    fields.Colour("outlineColour", _outlineColour);
    fields.Number("weight", _weight).Min(0);
    fields.Number("shadowOffset", _shadowOffset).Min(0);
    fields.Colour("shadowColour", _shadowColour);
    fields.Bool("givesWay", _givesWay);
    fields.Bool("panel", _panel);
    fields.Colour("panelColour", _panelColour);
    fields.Colour("panelGradient", _panelBottomColour);
    fields.Number("panelCornerRadius", _panelCornerRadius).Min(0);
    fields.Vector("panelPadding", _panelPadding).Min(0);
    fields.Number("panelOutlineWidth", _panelOutlineWidth).Min(0);
    fields.Colour("panelOutlineColour", _panelOutlineColour);
    fields.Number("panelShadowOffset", _panelShadowOffset).Min(0);
}

void WorldText::Awake() {
    transform().AddFollower(*this);
}

void WorldText::OnDestroy() {
    transform().RemoveFollower(*this);
}

void WorldText::text(std::string text) {
    // Setting the same text again, even every frame, costs a comparison and leaves the kept label
    // alone.
    if (text == _text) return;
    _text = std::move(text);
    Redraw();
}

WorldLabel WorldText::label() const {
    WorldLabel label;
    label.anchor = transform().position() + _offset;
    label.worldSize = _worldSize;
    label.lift = _lift;
    label.text.utf8 = _text;
    label.text.font = _font;
    label.text.pixelSize = _size;
    label.text.colour = _colour;
    label.text.outlineWidth = _outlineWidth;
    label.text.outline = _outlineColour;
    label.text.weight = _weight;
    label.text.shadowOffset = _shadowOffset;
    label.text.shadow = _shadowColour;
    label.givesWay = _givesWay;
    label.panel = _panel;
    label.panelShape.cornerRadius = _panelCornerRadius;
    label.panelShape.top = _panelColour;
    // The gradient colour is a factor, not a colour of its own: a panel channel of 0.8 with a
    // gradient of 0.5 ends at 0.4 at the bottom. Alpha is multiplied too, and white leaves the
    // panel plain.
    label.panelShape.bottom = _panelColour * _panelBottomColour;
    label.panelShape.outlineWidth = _panelOutlineWidth;
    label.panelShape.outline = _panelOutlineColour;
    label.panelShape.shadowOffset = _panelShadowOffset;
    // One field drives both values: a shadow 4 pixels down is also blurred by 4.
    label.panelShape.shadowSoftness = _panelShadowOffset;
    label.panelPadding = _panelPadding;
    return label;
}

void WorldText::AddToWorld(WorldDrawList& list) const {
    // The text decides for the whole label: when it is empty or fully transparent, its panel is
    // not drawn either.
    if (_text.empty() || _colour.a <= 0.0f) return;
    list.labels.push_back(label());
}

}  // namespace engine
