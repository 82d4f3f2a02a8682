#pragma once
// Fades an object and everything below it: alpha multiplies the opacity of every graphic in
// the subtree (and of nested groups).

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class CanvasGroup final : public Behaviour {
public:
    void Awake() override {
        if (RectTransform* rect = object().rect()) rect->Gather(object());
    }
    void Describe(Fields& fields) override { fields.Number("alpha", _alpha).Min(0).Max(1); }

    float alpha() const { return _alpha; }
    void alpha(float alpha) { _alpha = alpha; }

private:
    float _alpha = 1.0f;
};

}  // namespace engine::ui
