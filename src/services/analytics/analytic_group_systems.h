#pragma once
// Analytics: entering the game, winning and losing become level-event entities with twelve
// parameters, which the publisher's adapter passes on in the same frame; focus and pause
// notifications become entities that live until the end of the frame.

#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::Analytics {

// Forwards the application's focus and pause notifications, from the start on.
class InitializeAnalyticsSystem final : public ecs::IInitializeSystem {
public:
    // The handlers reach the shared contexts when they are told, so they never outlive them.
    explicit InitializeAnalyticsSystem(AnalyticContext&) {}
    void Initialize() override;
};

// Makes one level event per run in which its transition came, from the player's data.
class GameLevelEventReactSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    GameLevelEventReactSystem(Contexts& contexts, const ecs::Matcher& transition);

protected:
    GameEntity* PlayerData();
    // Creates the entity, sets its flag, then adds the twelve parameters in their order.
    void CreateEvent(bool start, const Adapters::EventGameLevelParameters& parameters);

    AnalyticContext& _analytic;

private:
    bool Filter(const StateEntity&) const override { return true; }

    ecs::Group& _playerData;
    std::vector<ecs::Entity*> _buffer;
};

class GameLevelStartReactSystem final : public GameLevelEventReactSystem {
public:
    explicit GameLevelStartReactSystem(Contexts& contexts)
        : GameLevelEventReactSystem(contexts, StateMatcher::Game()) {}

private:
    void Execute(ecs::Entities<StateEntity>) override;
};

class GameLevelFinishWithWinReactSystem final : public GameLevelEventReactSystem {
public:
    explicit GameLevelFinishWithWinReactSystem(Contexts& contexts)
        : GameLevelEventReactSystem(contexts, StateMatcher::Victory()) {}

private:
    void Execute(ecs::Entities<StateEntity>) override;
};

class GameLevelFinishWithLooseReactSystem final : public GameLevelEventReactSystem {
public:
    explicit GameLevelFinishWithLooseReactSystem(Contexts& contexts)
        : GameLevelEventReactSystem(contexts, StateMatcher::Defeat()) {}

private:
    void Execute(ecs::Entities<StateEntity>) override;
};

class AnalyticGroupSystems final : public Feature {
public:
    explicit AnalyticGroupSystems(Contexts& contexts);
};

}  // namespace Core::Analytics
