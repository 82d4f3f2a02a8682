#pragma once
// The reactions to application-state transitions. Each acts once per run, on the unique
// entities, whether or not the flag is still there: the clean-up may have removed it already.

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::ApplicationStates {

// A reaction to one transition, with the rule of what it does.
class TransitionListenerSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    TransitionListenerSystem(Contexts& contexts, const ecs::Matcher& transition)
        : ReactiveSystem(contexts.state(), transition.Added()), _contexts(contexts) {}

protected:
    bool Filter(const StateEntity&) const override { return true; }
    Contexts& _contexts;
};

// Entering the game marks the current game as started.
class StartGameTransitionListenerSystem final : public TransitionListenerSystem {
public:
    explicit StartGameTransitionListenerSystem(Contexts& contexts)
        : TransitionListenerSystem(contexts, StateMatcher::Game()) {}

private:
    void Execute(ecs::Entities<StateEntity>) override {
        _contexts.game().currentGameEntity()->isGameStarted(true);
    }
};

// A victory ends the game.
class VictoryTransitionListenerSystem final : public TransitionListenerSystem {
public:
    explicit VictoryTransitionListenerSystem(Contexts& contexts)
        : TransitionListenerSystem(contexts, StateMatcher::Victory()) {}

private:
    void Execute(ecs::Entities<StateEntity>) override {
        _contexts.game().currentGameEntity()->isGameStarted(false);
    }
};

// A defeat ends the game.
class DefeatTransitionListenerSystem final : public TransitionListenerSystem {
public:
    explicit DefeatTransitionListenerSystem(Contexts& contexts)
        : TransitionListenerSystem(contexts, StateMatcher::Defeat()) {}

private:
    void Execute(ecs::Entities<StateEntity>) override {
        _contexts.game().currentGameEntity()->isGameStarted(false);
    }
};

// A restart goes back to the main menu; its level load was requested by the button.
class RestartLevelTransitionListenerSystem final : public TransitionListenerSystem {
public:
    explicit RestartLevelTransitionListenerSystem(Contexts& contexts)
        : TransitionListenerSystem(contexts, StateMatcher::RestartLevel()) {}

private:
    void Execute(ecs::Entities<StateEntity>) override {
        _contexts.state().appStateEntity()->transitionMainMenu(true);
    }
};

// A completed level goes back to the main menu and asks for the next level.
class CompleteLevelTransitionListenerSystem final : public TransitionListenerSystem {
public:
    explicit CompleteLevelTransitionListenerSystem(Contexts& contexts)
        : TransitionListenerSystem(contexts, StateMatcher::CompleteLevelAndGetReward()) {}

private:
    void Execute(ecs::Entities<StateEntity>) override {
        _contexts.state().appStateEntity()->transitionMainMenu(true);
        _contexts.level().CreateEntity().eventLoadNextGameLevel(true);
    }
};

// The store transition changes nothing.
class StoreTransitionListenerSystem final : public TransitionListenerSystem {
public:
    explicit StoreTransitionListenerSystem(Contexts& contexts)
        : TransitionListenerSystem(contexts, StateMatcher::Store()) {}

private:
    void Execute(ecs::Entities<StateEntity> entities) override {
        for ([[maybe_unused]] StateEntity& entity : entities) {
        }
    }
};

class GameStateTransitionGroupSystems final : public ecs::Systems {
public:
    explicit GameStateTransitionGroupSystems(Contexts& contexts) {
        Add<StartGameTransitionListenerSystem>(contexts);
        Add<VictoryTransitionListenerSystem>(contexts);
        Add<DefeatTransitionListenerSystem>(contexts);
        Add<RestartLevelTransitionListenerSystem>(contexts);
        Add<CompleteLevelTransitionListenerSystem>(contexts);
        Add<StoreTransitionListenerSystem>(contexts);
    }
};

}  // namespace Core::ApplicationStates
