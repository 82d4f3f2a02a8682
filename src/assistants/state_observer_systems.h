#pragma once
// A debug group that writes each assistant's step through the work cycle to the log, one line
// per state flag set. No group of the game adds it; a developer adds it by hand to follow the
// assistants.

#include <string>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Logs "<hash>  <state>" for each assistant that has just been given the watched flag.
class AssistantStateFlagObserver : public ecs::ReactiveSystem<GameEntity> {
public:
    AssistantStateFlagObserver(GameContext& gameContext, ecs::Trigger trigger,
                               std::string stateName);

protected:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> assistants) override;

private:
    const std::string _stateName;
};

class AssistantStateFindItemObsorverSystem final : public AssistantStateFlagObserver {
public:
    explicit AssistantStateFindItemObsorverSystem(GameContext& gameContext);
};

class AssistantStateGoToItemsBoxObsorverSystem final : public AssistantStateFlagObserver {
public:
    explicit AssistantStateGoToItemsBoxObsorverSystem(GameContext& gameContext);
};

class AssistantStatePickupItemsObsorverSystem final : public AssistantStateFlagObserver {
public:
    explicit AssistantStatePickupItemsObsorverSystem(GameContext& gameContext);
};

class AssistantStateGoToClientObsorverSystem final : public AssistantStateFlagObserver {
public:
    explicit AssistantStateGoToClientObsorverSystem(GameContext& gameContext);
};

class AssistantStateFindClientObsorverSystem final : public AssistantStateFlagObserver {
public:
    explicit AssistantStateFindClientObsorverSystem(GameContext& gameContext);
};

class AssistantStateObserverSystems final : public ecs::Systems {
public:
    explicit AssistantStateObserverSystems(GameContext& gameContext);
};

}  // namespace Game
