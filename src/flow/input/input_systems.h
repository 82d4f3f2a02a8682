#pragma once
// Touches become the touch-data entity's components; a release far enough from its press is a
// swipe; presses of on-screen buttons become one-frame entities that these listeners answer.

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::Input {

// Reads the single touch of the frame into the touch-data entity.
class TouchDetectSystem final : public ecs::IExecuteSystem {
public:
    explicit TouchDetectSystem(Contexts& contexts);
    void Execute() override;

private:
    void BeginTouch(glm::vec2 position);
    void MovedTouch(glm::vec2 position);
    void EndedTouch(glm::vec2 position);
    // A touch that ends without a release the game could read (cancelled, two fingers lifted
    // together, focus lost) ends where it began, so it is never a swipe.
    void EndTouchWithoutSwipe();
    bool touchIsDown() const;

    [[maybe_unused]] Contexts& _context;
    InputEntity& _inputDataEntity;
};

// A release more than MinSwipeDist pixels from its press, on either axis, is a swipe.
class InputSwipeSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    static constexpr float MinSwipeDist = 100.0f;

    explicit InputSwipeSystem(Contexts& contexts);

private:
    bool Filter(const InputEntity& entity) const override;
    void Execute(ecs::Entities<InputEntity> entities) override;
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
    bool SwipeDistanceCheckMet() const;
    bool IsVerticalSwipe() const;

    Contexts& _context;
    InputEntity* _inputDataEntity = nullptr;
};

// Holds the joystick direction of the touch data at zero; the on-screen joystick works from
// the touch phase and positions instead.
class JoystickListenerSystem final : public ecs::IExecuteSystem {
public:
    explicit JoystickListenerSystem(Contexts& contexts);
    void Execute() override;

private:
    [[maybe_unused]] Contexts& _context;
    InputEntity& _inputEntity;
};

// A listener of one button flag.
class ButtonListenerSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    ButtonListenerSystem(Contexts& contexts, const ecs::Matcher& button)
        : ReactiveSystem(contexts.input(), button.Added()), _contexts(contexts) {}

protected:
    bool Filter(const InputEntity&) const override { return true; }
    StateEntity& appState() { return *_contexts.state().appStateEntity(); }
    Contexts& _contexts;
};

class OpenStoreButtonListenerSystem final : public ButtonListenerSystem {
public:
    explicit OpenStoreButtonListenerSystem(Contexts& contexts)
        : ButtonListenerSystem(contexts, InputMatcher::ButtonOpenStore()) {}

private:
    void Execute(ecs::Entities<InputEntity>) override { appState().transitionStore(true); }
};

class OpenMainMenuButtonListenerSystem final : public ButtonListenerSystem {
public:
    explicit OpenMainMenuButtonListenerSystem(Contexts& contexts)
        : ButtonListenerSystem(contexts, InputMatcher::ButtonOpenMainMenu()) {}

private:
    void Execute(ecs::Entities<InputEntity> presses) override {
        for ([[maybe_unused]] InputEntity& press : presses) appState().transitionMainMenu(true);
    }
};

class StartGameButtonListenerSystem final : public ButtonListenerSystem {
public:
    explicit StartGameButtonListenerSystem(Contexts& contexts)
        : ButtonListenerSystem(contexts, InputMatcher::ButtonStartGame()) {}

private:
    void Execute(ecs::Entities<InputEntity> presses) override {
        for ([[maybe_unused]] InputEntity& press : presses) appState().transitionGame(true);
    }
};

// A restart goes back to the menu and asks for the level again, once however many presses.
class RestartGameButtonListenerSystem final : public ButtonListenerSystem {
public:
    explicit RestartGameButtonListenerSystem(Contexts& contexts)
        : ButtonListenerSystem(contexts, InputMatcher::ButtonRestartGame()) {}

private:
    void Execute(ecs::Entities<InputEntity>) override {
        appState().transitionRestartLevel(true);
        _contexts.level().CreateEntity().eventLoadNextGameLevel(true);
    }
};

class CompleteGameButtonListenerSystem final : public ButtonListenerSystem {
public:
    explicit CompleteGameButtonListenerSystem(Contexts& contexts)
        : ButtonListenerSystem(contexts, InputMatcher::ButtonCompleteGame()) {}

private:
    void Execute(ecs::Entities<InputEntity>) override {
        appState().transitionCompleteLevelAndGetReward(true);
    }
};

// Asks the simple store catalog for a random item; without a catalog there is nothing to ask.
class StoreGetRandomSimpleStoreItemButtonListenerSystem final : public ButtonListenerSystem {
public:
    explicit StoreGetRandomSimpleStoreItemButtonListenerSystem(Contexts& contexts)
        : ButtonListenerSystem(contexts, InputMatcher::ButtonGetSimpleStoreRandomItemByMoney()) {}

private:
    void Execute(ecs::Entities<InputEntity> presses) override {
        GameEntity* catalog = _contexts.game().storeSimpleCatalogEntity();
        if (!catalog) return;
        for ([[maybe_unused]] InputEntity& press : presses)
            catalog->requestStoreTryPurchaseRandomStoreItem(true);
    }
};

class InputGroupSystems final : public ecs::Systems {
public:
    explicit InputGroupSystems(Contexts& contexts);
};

}  // namespace Core::Input
