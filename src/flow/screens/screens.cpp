/*
 * Binds the screens to their listeners and swaps the visible one. At Init each screen hides itself
 * and is added as a listener to a fresh State entity. When its state is entered, the callback
 * calls Open, which hides the screen held in the shared _currentOpenScreen and shows the new one.
 * The loading and game screens also register their child views, which get their values straight
 * from the Game context.
 */
#include "flow/screens/screens.h"

#include <algorithm>
#include <string>

#include "engine/scene/behaviour_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

ENGINE_REGISTER_BEHAVIOUR(UI::UIProgressBarView, "UIProgressBarView")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiPlayerMoneyView, "UiPlayerMoneyView")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UILoadingScreen, "UILoadingScreen")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiMainMenuScreen, "UiMainMenuScreen")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiGameScreen, "UiGameScreen")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiVictoryScreen, "UiVictoryScreen")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiDefeatScreen, "UiDefeatScreen")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiRootSchema, "UiRootSchema")

namespace UI {

void UIProgressBarView::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("fillImage", fillImage);
}

// Progress outside 0 to 1 is held at the ends: 1.2 fills the bar just as 1 does.
void UIProgressBarView::OnAnyWorldFakeLoader(GameEntity&, float value) {
    fillImage->fillAmount(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace UI

namespace Core::Ui {

void UiPlayerMoneyView::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("moneyTextField", moneyTextField);
}

void UiPlayerMoneyView::OnPlayerMoney(GameEntity&, int value) {
    moneyTextField->text(std::to_string(value));
}

void UIScreen::Init(ecs::Entity& entity) {
    UiEntityView::Init(entity);
    object().SetActive(false);
    // An object without a RectTransform is hidden but not moved.
    if (engine::ui::RectTransform* rect = object().rect()) rect->anchoredPosition(glm::vec2(0.0f));
}

// Gives null before the first Open, after Reset, and once the open screen's object has been
// destroyed.
UIScreen* UIScreen::current() {
    engine::SceneObject* object = _currentOpenScreen.get();
    return object ? object->GetBehaviour<UIScreen>() : nullptr;
}

// The old screen is hidden before the new one is shown: if the open screen is opened again, the
// reverse order would leave it hidden.
void UIScreen::Open() {
    if (engine::SceneObject* current = _currentOpenScreen.get()) current->SetActive(false);
    _currentOpenScreen = engine::ObjectRef(object());
    object().SetActive(true);
}

StateEntity& UIScreen::CreateListenerEntity() {
    return Contexts::sharedInstance().state().CreateEntity();
}

void UILoadingScreen::Describe(engine::Fields& fields) {
    UIScreen::Describe(fields);
    fields.Reference("uiProgressBarView", uiProgressBarView);
}

void UILoadingScreen::Init(ecs::Entity& entity) {
    UIScreen::Init(entity);
    CreateListenerEntity().AddAnyLoadingListener(static_cast<IAnyLoadingListener*>(this));
    // The bar listens on a Game entity, since the loader's value belongs to that context, while
    // the screen's own event comes from State.
    Contexts::sharedInstance().game().CreateEntity().AddAnyWorldFakeLoaderListener(
        static_cast<IAnyWorldFakeLoaderListener*>(uiProgressBarView.get()));
}

void UiMainMenuScreen::Init(ecs::Entity& entity) {
    UIScreen::Init(entity);
    CreateListenerEntity().AddAnyMainMenuListener(static_cast<IAnyMainMenuListener*>(this));
}

void UiGameScreen::Describe(engine::Fields& fields) {
    UIScreen::Describe(fields);
    fields.Reference("uiPlayerMoneyView", uiPlayerMoneyView);
}

void UiGameScreen::Init(ecs::Entity& entity) {
    UIScreen::Init(entity);
    CreateListenerEntity().AddAnyGameListener(static_cast<IAnyGameListener*>(this));
    // Money is heard from the player data entity itself, not through an Any-listener, so that
    // entity must exist before the screens are bound.
    Contexts::sharedInstance().game().currentPlayerDataEntity()->AddPlayerMoneyListener(
        static_cast<IPlayerMoneyListener*>(uiPlayerMoneyView.get()));
}

void UiVictoryScreen::Init(ecs::Entity& entity) {
    UIScreen::Init(entity);
    CreateListenerEntity().AddAnyVictoryListener(static_cast<IAnyVictoryListener*>(this));
}

void UiDefeatScreen::Init(ecs::Entity& entity) {
    UIScreen::Init(entity);
    CreateListenerEntity().AddAnyDefeatListener(static_cast<IAnyDefeatListener*>(this));
}

void UiRootSchema::Describe(engine::Fields& fields) {
    Behaviour::Describe(fields);
    fields.References("uiScreens", uiScreens);
    fields.References("uiElements", uiElements);
}

}  // namespace Core::Ui
