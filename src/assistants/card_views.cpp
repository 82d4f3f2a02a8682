/*
 * Draws the staff window's cards from their entities' components and turns a tap on a card's
 * button into a purchase request. Init binds a card to its entity, readies the button and gives it
 * the tap's action; the listener methods then each redraw one part of the card from the value they
 * are passed. Both kinds of card go through ShowState, so a state shows the same way on either. No
 * money is handled here: a tap only sets a flag on the card's entity.
 */
#include "assistants/card_views.h"

#include <cmath>

#include <fmt/format.h>

#include "assistants/window_views.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/scene_ports.h"

ENGINE_REGISTER_BEHAVIOUR(UI::UIAssistantWindowButtonElement, "UIAssistantWindowButtonElement")
ENGINE_REGISTER_BEHAVIOUR(UI::UIAssistantWindowStaffElement, "UIAssistantWindowStaffElement")
ENGINE_REGISTER_BEHAVIOUR(UI::UIAssistantWindowUpgradeElement, "UIAssistantWindowUpgradeElement")

namespace UI {
namespace {

using State = UIAssistantWindowElementState;

// A label that is not set is skipped, which lets an optional one be left out.
void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* found = label.get()) found->text(std::move(text));
}

void ShowLabel(const engine::Ref<engine::ui::Text>& label, bool shown) {
    if (engine::ui::Text* found = label.get()) found->object().SetActive(shown);
}

// What both kinds of card show for a state: hidden, too dear, affordable or bought.
void ShowState(engine::SceneObject& card, UIAssistantWindowButtonElement& button,
               const engine::ObjectRef& purchased, engine::Colour activated,
               engine::Colour deactivated, State state) {
    // The bought mark goes first and only Purchased brings it back, so a card that changes from a
    // bought tier to one on offer loses it.
    Game::ShowObject(purchased, false);
    switch (state) {
        case State::Disabled:
            card.SetActive(false);
            break;
        case State::Locked:
            card.SetActive(true);
            // A card too dear keeps its button active and only changes its colour, so a tap on it
            // still raises the purchase request.
            button.Activate(true);
            button.SetImageButtonColor(deactivated);
            break;
        case State::OnSale:
            card.SetActive(true);
            button.Activate(true);
            button.SetImageButtonColor(activated);
            break;
        case State::Purchased:
            card.SetActive(true);
            button.Activate(false);
            Game::ShowObject(purchased, true);
            break;
    }
}

}  // namespace

std::string ShortNumber(float value) {
    // Halves round away from zero: 0.125 becomes 12.5, then 13, then 0.13.
    const float rounded = std::round(value * 100.0f) / 100.0f;
    // Two decimals are always written, so the zeros stripped below stand after the point: 1.5 goes
    // from "1.50" to "1.5", and 100 from "100.00" through "100." to "100", not to "1".
    std::string text = fmt::format("{:.2f}", rounded);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.001 rounds to minus zero and would otherwise read "-0".
    return text == "-0" ? "0" : text;
}

void UIAssistantWindowButtonElement::Initialize() {
    _image = object().GetBehaviour<engine::ui::Image>();
}

// Does nothing until Initialize has found an image.
void UIAssistantWindowButtonElement::SetImageButtonColor(engine::Colour colour) {
    if (_image) _image->colour(colour);
}

void UIAssistantWindowButtonElement::Activate(bool value) {
    object().SetActive(value);
}

void UIAssistantWindowButtonElement::OnPointerUp(const engine::ui::PointerEvent& event) {
    // A canceled press buys nothing, nor does a button that was not yet given an action.
    if (!event.canceled && onClick) onClick();
}

void UIAssistantWindowStaffElement::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("button", button);
    fields.Reference("price", price);
    fields.Reference("moneyImage", moneyImage).Optional();
    fields.Reference("purchasedElement", purchasedElement).Optional();
    fields.Colour("activatedColor", activatedColor);
    fields.Colour("deactivatedColor", deactivatedColor);
}

void UIAssistantWindowStaffElement::Init(ecs::Entity& entity) {
    UiEntityView::Init(entity);
    // Looks up the button's image now, so that later state changes can colour it.
    button->Initialize();
    UiEntity* card = uiEntity();
    // The action holds the entity, not the view, so binding the card to another entity must
    // replace it, as running Init again does.
    button->onClick = [card] { card->isUIAssistantWindowElementRequestPurchase(true); };
}

void UIAssistantWindowStaffElement::OnUIAssistantWindowElementState(UiEntity&, const State& value) {
    ShowState(object(), *button, purchasedElement, activatedColor, deactivatedColor, value);
}

void UIAssistantWindowStaffElement::OnUIAssistantWindowElementCost(UiEntity&, int value) {
    // "Free!" stands alone in the middle; a price keeps to the right, the money icon beside it.
    const bool free = value <= 0;
    price->text(free ? std::string("Free!") : fmt::format("{}", value));
    price->horizontal(free ? engine::HorizontalAlign::Centre : engine::HorizontalAlign::Right);
    price->vertical(engine::VerticalAlign::Middle);
    Game::ShowObject(moneyImage, !free);
}

void UIAssistantWindowUpgradeElement::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("button", button);
    fields.Reference("price", price);
    fields.Reference("icon", icon);
    fields.Reference("upgradeName", upgradeName);
    fields.Reference("upgradeNameMax", upgradeNameMax);
    // May be left unset because its text is written through SetText, which checks for it; button,
    // price and the name labels are used unchecked.
    fields.Reference("currentParamLabel", currentParamLabel).Optional();
    fields.Reference("nextParamLabel", nextParamLabel);
    fields.Reference("arrowImage", arrowImage).Optional();
    fields.Reference("purchasedElement", purchasedElement).Optional();
    fields.Colour("activatedColor", activatedColor);
    fields.Colour("deactivatedColor", deactivatedColor);
}

void UIAssistantWindowUpgradeElement::Init(ecs::Entity& entity) {
    UiEntityView::Init(entity);
    button->Initialize();
    UiEntity* card = uiEntity();
    button->onClick = [card] { card->isUIAssistantWindowElementRequestPurchase(true); };
}

void UIAssistantWindowUpgradeElement::OnUIAssistantWindowElementState(UiEntity&,
                                                                      const State& value) {
    ShowState(object(), *button, purchasedElement, activatedColor, deactivatedColor, value);
}

void UIAssistantWindowUpgradeElement::OnUIAssistantWindowElementCost(UiEntity&, int value) {
    price->text(value != 0 ? fmt::format("{}", value) : std::string("FREE"));
}

void UIAssistantWindowUpgradeElement::OnUIAssistantWindowUpgradeElementType(
    UiEntity&, const Game::UpgradeType& value) {
    std::string glyph, name;
    // A type that GetStateByConfig does not know hides the whole card.
    if (!UIAssistantWindow::GetStateByConfig(value, glyph, name)) object().SetActive(false);
    icon->text(glyph);
    upgradeName->text(name);
    // Both name labels get the same text, since the Max flag decides which of them is seen.
    upgradeNameMax->text(name);
}

void UIAssistantWindowUpgradeElement::OnUIAssistantWindowUpgradeCurrentValue(UiEntity&,
                                                                             float value) {
    SetText(currentParamLabel, ShortNumber(value));
}

void UIAssistantWindowUpgradeElement::OnUIAssistantWindowUpgradeNextValue(UiEntity&, float value) {
    nextParamLabel->text("lvl. " + ShortNumber(value));
}

// At the top of the ladder the next level and the plain name give way to the max name; below it
// the reverse, so one name shows at a time.
void UIAssistantWindowUpgradeElement::OnUIAssistantWindowUpgradeMax(UiEntity&, bool value) {
    ShowLabel(nextParamLabel, !value);
    ShowLabel(upgradeName, !value);
    ShowLabel(upgradeNameMax, value);
}

}  // namespace UI
