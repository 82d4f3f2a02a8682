#pragma once
// The cards of the staff window: a staff card per tier (price and buy button, or the bought
// mark) and an upgrade card per ladder (icon, name, level on sale, price and buy button, or the
// top reached).

#include <functional>

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer.h"
#include "generated/listeners.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace UI {

// A card's buy button. Not bound to an entity: its card hands it what a tap does.
class UIAssistantWindowButtonElement final : public engine::Behaviour,
                                             public engine::ui::PointerHandler {
public:
    // Finds the button's image on its own object.
    void Initialize();
    void SetImageButtonColor(engine::Colour colour);
    void Activate(bool value);
    void OnPointerDown(const engine::ui::PointerEvent&) override {}
    void OnPointerUp(const engine::ui::PointerEvent& event) override;

    std::function<void()> onClick;

private:
    engine::ui::Image* _image = nullptr;
};

class UIAssistantWindowStaffElement final : public Core::Extension::UiEntityView,
                                            public IUIAssistantWindowElementStateListener,
                                            public IUIAssistantWindowElementCostListener {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the card and has a tap on its button ask for the purchase.
    void Init(ecs::Entity& entity) override;
    void OnUIAssistantWindowElementState(UiEntity& entity,
                                         const UIAssistantWindowElementState& value) override;
    void OnUIAssistantWindowElementCost(UiEntity& entity, int value) override;

    engine::Ref<UIAssistantWindowButtonElement> button;
    engine::Ref<engine::ui::Text> price;
    engine::ObjectRef moneyImage;
    engine::ObjectRef purchasedElement;
    engine::Colour activatedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Colour deactivatedColor{0.5f, 0.5f, 0.5f, 1.0f};
};

class UIAssistantWindowUpgradeElement final : public Core::Extension::UiEntityView,
                                              public IUIAssistantWindowElementStateListener,
                                              public IUIAssistantWindowElementCostListener,
                                              public IUIAssistantWindowUpgradeElementTypeListener,
                                              public IUIAssistantWindowUpgradeCurrentValueListener,
                                              public IUIAssistantWindowUpgradeNextValueListener,
                                              public IUIAssistantWindowUpgradeMaxListener {
public:
    void Describe(engine::Fields& fields) override;
    void Init(ecs::Entity& entity) override;
    void OnUIAssistantWindowElementState(UiEntity& entity,
                                         const UIAssistantWindowElementState& value) override;
    void OnUIAssistantWindowElementCost(UiEntity& entity, int value) override;
    void OnUIAssistantWindowUpgradeElementType(UiEntity& entity,
                                               const Game::UpgradeType& value) override;
    void OnUIAssistantWindowUpgradeCurrentValue(UiEntity& entity, float value) override;
    void OnUIAssistantWindowUpgradeNextValue(UiEntity& entity, float value) override;
    void OnUIAssistantWindowUpgradeMax(UiEntity& entity, bool value) override;

    engine::Ref<UIAssistantWindowButtonElement> button;
    engine::Ref<engine::ui::Text> price;
    engine::Ref<engine::ui::Text> icon;
    engine::Ref<engine::ui::Text> upgradeName;
    engine::Ref<engine::ui::Text> upgradeNameMax;
    engine::Ref<engine::ui::Text> currentParamLabel;
    engine::Ref<engine::ui::Text> nextParamLabel;
    engine::ObjectRef arrowImage;
    engine::ObjectRef purchasedElement;
    engine::Colour activatedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Colour deactivatedColor{0.5f, 0.5f, 0.5f, 1.0f};
};

// "{0:0.##}": at most two decimals, none for a whole number.
std::string ShortNumber(float value);

}  // namespace UI
