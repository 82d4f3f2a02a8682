#pragma once
// Start-up: the application's single state entities, its loading state, and the binding of
// the screens and screen-space views that the scene's screens root lists.

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::ApplicationStart {

// Creates the application-state and current-game entities; at start enters loading.
class InitializeGameSystem final : public ecs::IInitializeSystem {
public:
    InitializeGameSystem(GameContext& gameContext, StateContext& stateContext);
    void Initialize() override;

private:
    StateContext& _stateContext;
};

// Binds every screen and then every screen-space view of the scene's screens root.
class InitializeUiElementSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeUiElementSystem(Contexts& contexts);
    void Initialize() override;

private:
    void InitScreens();
    void InitElements();

    UiContext& _uiContext;
};

}  // namespace Core::ApplicationStart
