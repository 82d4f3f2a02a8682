#pragma once
// Full-screen panels. At most one is visible at a time; each concrete screen opens itself on
// the transition to its application state.

#include <vector>

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace UI {

// The loading bar: its fill follows the world's loading progress.
class UIProgressBarView final : public Core::Extension::UiEntityView,
                                public IAnyWorldFakeLoaderListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnAnyWorldFakeLoader(GameEntity& entity, float value) override;

    engine::Ref<engine::ui::Image> fillImage;
};

}  // namespace UI

namespace Core::Ui {

// The money counter of the game screen.
class UiPlayerMoneyView final : public Extension::UiEntityView, public IPlayerMoneyListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnPlayerMoney(GameEntity& entity, int value) override;

    engine::Ref<engine::ui::Text> moneyTextField;
};

class UIScreen : public Extension::UiEntityView {
public:
    // Binds the screen and hides it, at its parent's origin.
    void Init(ecs::Entity& entity) override;
    // Makes this screen the only visible one.
    void Open();

    // The visible screen, or none.
    static UIScreen* current();
    static void Reset() { _currentOpenScreen = engine::ObjectRef(); }

protected:
    // A fresh State entity that holds this screen in one of its Any-listener lists.
    static StateEntity& CreateListenerEntity();

private:
    static inline engine::ObjectRef _currentOpenScreen;
};

class UILoadingScreen final : public UIScreen, public IAnyLoadingListener {
public:
    void Describe(engine::Fields& fields) override;
    void Init(ecs::Entity& entity) override;
    void OnAnyLoading(StateEntity&) override { Open(); }

    engine::Ref<UI::UIProgressBarView> uiProgressBarView;
};

class UiMainMenuScreen final : public UIScreen, public IAnyMainMenuListener {
public:
    void Init(ecs::Entity& entity) override;
    void OnAnyMainMenu(StateEntity&) override { Open(); }
};

class UiGameScreen final : public UIScreen, public IAnyGameListener {
public:
    void Describe(engine::Fields& fields) override;
    void Init(ecs::Entity& entity) override;
    void OnAnyGame(StateEntity&) override { Open(); }

    engine::Ref<UiPlayerMoneyView> uiPlayerMoneyView;
};

class UiVictoryScreen final : public UIScreen, public IAnyVictoryListener {
public:
    void Init(ecs::Entity& entity) override;
    void OnAnyVictory(StateEntity&) override { Open(); }
};

class UiDefeatScreen final : public UIScreen, public IAnyDefeatListener {
public:
    void Init(ecs::Entity& entity) override;
    void OnAnyDefeat(StateEntity&) override { Open(); }
};

// The screens root: the screens to bind and the other screen-space views, in binding order.
class UiRootSchema final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;
    const std::vector<engine::Ref<UIScreen>>& UIScreens() const { return uiScreens; }
    const std::vector<engine::Ref<Extension::UiEntityView>>& UIElements() const {
        return uiElements;
    }

    std::vector<engine::Ref<UIScreen>> uiScreens;
    std::vector<engine::Ref<Extension::UiEntityView>> uiElements;
};

}  // namespace Core::Ui
