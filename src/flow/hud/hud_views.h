#pragma once
// The pick-up label, which shows the money just collected and then fades and shrinks, and the
// hint window that explains how to move.

#include "core/views/entity_view.h"
#include "engine/assets/curve.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"

namespace engine::ui {
class Text;
class Tween;
}  // namespace engine::ui

namespace UI {

class UIPlayerCollectMoney final : public Core::Extension::UiEntityView,
                                   public IUIPlayerPickUpMoneyListener,
                                   public IUIPlayerPickUpMoneyFadeValueListener,
                                   public IUIShowMoneyTimeListener {
public:
    void Describe(engine::Fields& fields) override;
    void Init(ecs::Entity& entity) override;
    void OnUIPlayerPickUpMoney(UiEntity& entity, int value) override;
    void OnUIPlayerPickUpMoneyFadeValue(UiEntity& entity, float value) override;
    void OnUIShowMoneyTime(UiEntity& entity, float value) override;

    engine::Ref<engine::ui::Text> moneyLabel;
    float scaleFactor = 1.0f;
    engine::Curve fadeCurve;

private:
    void RedrawValue(int value);
    void RedrawFade(float value);
    void ActivateState(bool value);

    bool _isActive = false;
    engine::ObjectRef _moneyLabelRect;
    float _maxTime = 0.0f;
};

class UIHintHowToMoveWindow final : public Core::Extension::UiEntityView,
                                    public IAnyUIHintHowToMoveWindowOpenListener,
                                    public IAnyUIHintHowToMoveWindowCloseListener {
public:
    void Describe(engine::Fields& fields) override;
    void Init(ecs::Entity& entity) override;
    void OnAnyUIHintHowToMoveWindowOpen(UiEntity& entity) override;
    void OnAnyUIHintHowToMoveWindowClose(UiEntity& entity) override;

    // The window's own authored motion; nothing drives it from code.
    engine::Ref<engine::ui::Tween> animator;
};

}  // namespace UI
