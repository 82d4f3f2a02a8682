#pragma once
// The base of user-interface behaviours that draw into the rect of their object: a colour
// whose alpha is the opacity, and whether taps stop on it (raycastTarget).

#include "engine/draw_list.h"
#include "engine/scene/behaviour.h"

namespace engine::ui {

// What a graphic needs to draw itself this frame.
struct DrawContext {
    PixelRect rect;              // its object's rect in window pixels
    float pixelsPerUnit = 1.0f;  // window pixels per authored unit
    float alpha = 1.0f;          // the opacity of the groups around it
};

class Graphic : public Behaviour {
public:
    void Awake() override;  // gives the object a rect if it has none
    void Describe(Fields& fields) override;

    Colour colour() const { return _colour; }
    void colour(Colour colour) { _colour = colour; }
    float opacity() const { return _colour.a; }
    void opacity(float alpha) { _colour.a = alpha; }
    bool raycastTarget() const { return _raycastTarget; }
    void raycastTarget(bool target) { _raycastTarget = target; }

    virtual void Draw(const DrawContext& context, DrawList& list) const = 0;

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}

    Colour _colour{1.0f};
    bool _raycastTarget;
};

}  // namespace engine::ui
