#pragma once
// The assistant's work cycle: wait a moment, choose a waiting client and walk to the box of the
// item it wants, take items until the hands are full, choose a client for what it carries, walk
// there, hand one over, and look again. Exactly one state flag is set at a time; each change
// clears the old flag and sets the new one.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// A client the assistants may still serve: at its point waiting for its item, and not one whose
// item is already on its way or has just arrived (the client rules move it on a frame later).
bool StillWaits(const GameEntity& client);

// Where the room's assistant of rank `index` (0 for the first hired) stands at a box whose
// authored assistant spot is at `spot`, turned by `rotation`: the first on the spot, the next two
// beside it along the box's side (the spot's X axis), and any further ones in rows behind them,
// away from the box (the spot's -Z, as the box template lays it out). Everyone gets a place of
// their own, so assistants fetching from one box stand side by side, not inside each other.
glm::vec3 ItemsBoxPlace(glm::vec3 spot, glm::quat rotation, int index);

// On entry to the item wait: a second's wait and a walk to a random point of the room's zone.
class AssistantStateWaitNextFindItemReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantStateWaitNextFindItemReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> assistants) override;

    ecs::Group& _spawnZones;
};

class AssistantStateWaitNextFindItemSystem final : public ecs::IExecuteSystem {
public:
    explicit AssistantStateWaitNextFindItemSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _assistants;
};

// Reserves the first unreserved waiting client of the room and walks to the box of its item.
class AssistantStateFindItemReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantStateFindItemReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& assistant) const override {
        return assistant.isAssistant() && assistant.hasRoomIndex() &&
               assistant.hasItemsStackCount() && assistant.hasItemsStackMax();
    }
    void Execute(ecs::Entities<GameEntity> assistants) override;

    // The assistant's rank among its room's assistants, by the order they were hired.
    int RankInRoom(const GameEntity& assistant);

    ecs::Group& _clients;
    ecs::Group& _boxes;
    ecs::Group& _assistants;
};

// At the box (or as near as the floor and crowd allow): the pickup starts.
class AssistantDistanceToItemsBoxMeasureSystem final : public ecs::IExecuteSystem {
public:
    explicit AssistantDistanceToItemsBoxMeasureSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _assistants;
};

// Goes on to the reserved client if it still waits, or else to a client wanting one of the
// carried items (VIPs first, then the one who began waiting last).
class AssistantFindClientReactiveSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantFindClientReactiveSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> assistants) override;
    GameEntity* GetClient(int roomIndex, int itemsBoxId);

    ecs::Group& _clients;
    ecs::Group& _items;
};

// Walks to the waiting spot of the reserved client's point.
class AssistantGoToClientReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantGoToClientReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> assistants) override;

    GameContext& _gameContext;
};

// On entry to the client wait: a second's wait where it stands.
class AssistantStateWaitNextFindClientReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantStateWaitNextFindClientReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> assistants) override;
};

class AssistantStateWaitNextFindClientSystem final : public ecs::IExecuteSystem {
public:
    explicit AssistantStateWaitNextFindClientSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _assistants;
};

// Built but run by no group (the cycle runs on the state flags): an assistant whose state value
// is Wait and whose Delay, a time since start, has passed would search for a client again.
class AssistantWaitClientSystem final : public ecs::IExecuteSystem {
public:
    explicit AssistantWaitClientSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _assistants;
};

}  // namespace Game
