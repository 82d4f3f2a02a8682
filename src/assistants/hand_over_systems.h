#pragma once
// What an assistant does with what it carries: it hands one item over on arriving at its
// client, stacks the rest again, keeps the carrying flag, and lets go of a client that someone
// else has served.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// A client whose item has arrived: every assistant that had reserved it lets go, and one that
// was walking to it stops where it is and waits before looking again. The client is marked, so
// that nobody reserves or serves it before the client rules move it on.
class ClientGotItemReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    ClientGotItemReactSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& client) const override {
        return client.hasClientWaitBeforeMeasureDistance();
    }
    void Execute(ecs::Entities<GameEntity> clients) override;

    ecs::Group& _assistants;
};

// Within reach of the client's waiting spot, or as near as the floor and crowd allow: one item
// is to be handed over, and the assistant looks for its next client.
class AssistantWithItemsDistanceToClientMeasureSystem final : public ecs::IExecuteSystem {
public:
    AssistantWithItemsDistanceToClientMeasureSystem(GameContext& gameContext,
                                                    const GameConfig& gameConfig);
    void Execute() override;

private:
    ecs::Group& _assistants;
    const float _destinationToClient;
};

// The top carried item of the client's box flies to a client who still waits. A hand-over that
// can't be made frees the client for others.
class AssistantGiveItemToClientReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    AssistantGiveItemToClientReactSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& assistant) const override {
        return assistant.isAssistant() && assistant.hasItemsStackCount();
    }
    void Execute(ecs::Entities<GameEntity> assistants) override;
    GameEntity* GetClient(int hashCode);
    GameEntity* GetItem(int itemsBoxHash, int assistantId);
    void Send(GameEntity& assistant, GameEntity& client, GameEntity& item) const;

    ecs::Group& _clients;
    ecs::Group& _items;
    const float _itemMoveSpeed;
};

// ItemsInHandsState follows whether the count is above 0.
class AssistantItemsInHandObserverSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantItemsInHandObserverSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& assistant) const override {
        return assistant.isAssistant() && assistant.hasItemsInHandsState();
    }
    void Execute(ecs::Entities<GameEntity> assistants) override;
};

// Numbers this assistant's own items from the bottom of the stack up, those in its hands by
// their place under the hand, then those still flying there, and stacks them again.
class AssistantItemsInHandSortReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantItemsInHandSortReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& assistant) const override {
        return assistant.isAssistant() && assistant.hasItemsStackCount();
    }
    void Execute(ecs::Entities<GameEntity> assistants) override;

    struct Carried {
        GameEntity* item;
        bool landed;
        int order;
    };
    ecs::Group& _items;
    std::vector<Carried> _carried;
};

}  // namespace Game
