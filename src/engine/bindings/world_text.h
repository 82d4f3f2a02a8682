#pragma once
// Text over a point of the world, drawn as interface text that always faces the screen and is
// never hidden by the world: a price over a pad, a request over a client. It stands at its
// object's world position plus `offset` (metres, world axes), lifted `lift` pixels on screen.
// It keeps `size` pixels (times the draw list's labelScale) at any distance, or, with a positive
// `worldSize`, is scaled so that its em is that many metres where it stands. Outline, weight,
// shadow and panel are in pixels at `size`, and scale with the text. A label that gives way
// moves clear of the labels that don't.
//
// What it adds to the world's draw list is kept there until it changes: its object's transform
// tells it of moves, and its setters of a new text or look (see KeptDrawList).

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/bindings/world_graphic.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace engine {

class WorldText final : public Behaviour, public WorldGraphic, private MoveFollower {
public:
    WorldText() : WorldGraphic(true) {}

    void Awake() override;
    void OnDestroy() override;
    void Describe(Fields& fields) override;
    void AddToWorld(WorldDrawList& list) const override;

    const std::string& text() const { return _text; }
    void text(std::string text);
    // The em in pixels; with a positive `worldSize`, only the size the outline, weight and
    // panel are given at.
    float size() const { return _size; }
    void size(float pixels) {
        _size = pixels;
        Redraw();
    }
    Colour colour() const { return _colour; }
    void colour(Colour colour) {
        _colour = colour;
        Redraw();
    }
    glm::vec3 offset() const { return _offset; }
    void offset(glm::vec3 metres) {
        _offset = metres;
        Redraw();
    }
    bool panel() const { return _panel; }
    void panel(bool shown) {
        _panel = shown;
        Redraw();
    }

    // What AddToWorld adds, for the position of the object now.
    WorldLabel label() const;

private:
    void ObjectMoved() override { Redraw(); }

    std::string _text;
    float _size = 40.0f;
    float _worldSize = 0.0f;
    glm::vec3 _offset{0.0f};
    float _lift = 0.0f;
    FontId _font = FontId::Body;
    Colour _colour{1.0f};
    float _outlineWidth = 0.0f;
    Colour _outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float _weight = 0.0f;
    float _shadowOffset = 0.0f;
    Colour _shadowColour{0.0f, 0.0f, 0.0f, 0.35f};
    bool _givesWay = false;
    bool _panel = false;
    Colour _panelColour{1.0f};
    Colour _panelBottomColour{1.0f};  // multiplies panelColour at the bottom edge
    float _panelCornerRadius = 16.0f;
    glm::vec2 _panelPadding{12.0f, 6.0f};
    float _panelOutlineWidth = 0.0f;
    Colour _panelOutlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float _panelShadowOffset = 0.0f;
};

}  // namespace engine
