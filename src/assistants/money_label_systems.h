#pragma once
// The money an assistant has just collected: the label's timer starts on each credit and runs
// down the fade; and the walk blend follows the agent's speed.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Each credit starts the label's display time again.
class AssistantFirstPickUpMoneyReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantFirstPickUpMoneyReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& assistant) const override {
        return assistant.isEnabled() && assistant.hasAssistantPickUpMoney() &&
               assistant.assistantPickUpMoney().value > 0 &&
               assistant.hasAssistantShowPickUpMoneyLabelTime();
    }
    void Execute(ecs::Entities<GameEntity> assistants) override;
};

// The seconds left become the fade; when none are left the total starts again from 0.
class AssistantPickUpMoneyObserverSystem final : public ecs::IExecuteSystem {
public:
    explicit AssistantPickUpMoneyObserverSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _assistants;
};

// RelativeSpeed is the squared speed over the squared top speed: 0 at rest, 1 at full pace.
class AssistantVelocityObserverSystem final : public ecs::IExecuteSystem {
public:
    explicit AssistantVelocityObserverSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _assistants;
};

}  // namespace Game
