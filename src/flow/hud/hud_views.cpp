/*
 * Shows the money label on a pick-up, fades and shrinks it as the remaining display time runs
 * down, and opens or closes the movement hint. Both views register themselves as listeners on
 * their own UI entity in Init, and from then on only react to what arrives there. The money label
 * needs its display time before the first fade value, because alpha and scale are both worked out
 * from it. A pick-up switches the label on, and the fade value that reaches zero switches it off.
 */
#include "flow/hud/hud_views.h"

#include <fmt/format.h>

#include "engine/scene/behaviour_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tween.h"

ENGINE_REGISTER_BEHAVIOUR(UI::UIPlayerCollectMoney, "UIPlayerCollectMoney")
ENGINE_REGISTER_BEHAVIOUR(UI::UIHintHowToMoveWindow, "UIHintHowToMoveWindow")

namespace UI {

void UIPlayerCollectMoney::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("moneyLabel", moneyLabel);
    fields.Number("scaleFactor", scaleFactor);
    fields.Curve("fadeCurve", fadeCurve);
}

// The base Init comes first because the entity from uiEntity() is dereferenced right after it. The
// label is hidden here directly, which matches the initial false of _isActive.
void UIPlayerCollectMoney::Init(ecs::Entity& entity) {
    UiEntityView::Init(entity);
    moneyLabel->object().SetActive(false);
    _moneyLabelRect = engine::ObjectRef(moneyLabel->object());
    UiEntity& label = *uiEntity();
    label.isUIPlayerCollectMoney(true);
    label.AddUIPlayerPickUpMoneyListener(static_cast<IUIPlayerPickUpMoneyListener*>(this));
    label.AddUIPlayerPickUpMoneyFadeValueListener(
        static_cast<IUIPlayerPickUpMoneyFadeValueListener*>(this));
    label.AddUIShowMoneyTimeListener(static_cast<IUIShowMoneyTimeListener*>(this));
}

void UIPlayerCollectMoney::OnUIShowMoneyTime(UiEntity&, float value) {
    _maxTime = value;
}

// An amount of zero or less is dropped, so it neither opens the label nor overwrites the amount on
// show.
void UIPlayerCollectMoney::OnUIPlayerPickUpMoney(UiEntity&, int value) {
    if (value <= 0) return;
    RedrawValue(value);
}

void UIPlayerCollectMoney::OnUIPlayerPickUpMoneyFadeValue(UiEntity&, float value) {
    RedrawFade(value);
    // The last fade value is drawn before the label is hidden. The negated comparison also hides
    // it for a NaN, which "value <= 0" would let through.
    if (!(value > 0.0f)) ActivateState(false);
}

void UIPlayerCollectMoney::RedrawValue(int value) {
    // A pick-up while the label is still up only changes the text. The flag spares a second
    // activation.
    if (!_isActive) ActivateState(true);
    moneyLabel->text(fmt::format("$ {}", value));
}

// The value is the time left, so the curve is read at the time elapsed. With a display time of 2
// and 0.5 left, alpha comes from the curve at 1.5 and the scale is a quarter of scaleFactor.
void UIPlayerCollectMoney::RedrawFade(float value) {
    engine::Colour colour = moneyLabel->colour();
    colour.a = fadeCurve.Evaluate(_maxTime - value);
    moneyLabel->colour(colour);
    // A display time of zero or less has no proportion: the label then stands at full size.
    const float scale = _maxTime > 0.0f ? value / _maxTime * scaleFactor : scaleFactor;
    if (engine::SceneObject* label = _moneyLabelRect.get())
        if (engine::ui::RectTransform* rect = label->rect()) rect->scale(glm::vec2(scale));
}

void UIPlayerCollectMoney::ActivateState(bool value) {
    _isActive = value;
    moneyLabel->object().SetActive(value);
}

void UIHintHowToMoveWindow::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("animator", animator).Optional();
}

// Init does not set the window's active state itself. Only the open and close handlers below do,
// and they act on the object that carries this view.
void UIHintHowToMoveWindow::Init(ecs::Entity& entity) {
    UiEntityView::Init(entity);
    UiEntity& window = *uiEntity();
    window.isUIHintHowToMoveWindow(true);
    window.AddAnyUIHintHowToMoveWindowOpenListener(
        static_cast<IAnyUIHintHowToMoveWindowOpenListener*>(this));
    window.AddAnyUIHintHowToMoveWindowCloseListener(
        static_cast<IAnyUIHintHowToMoveWindowCloseListener*>(this));
}

void UIHintHowToMoveWindow::OnAnyUIHintHowToMoveWindowOpen(UiEntity&) {
    object().SetActive(true);
}

void UIHintHowToMoveWindow::OnAnyUIHintHowToMoveWindowClose(UiEntity&) {
    object().SetActive(false);
}

}  // namespace UI
