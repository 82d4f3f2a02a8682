#pragma once
// The first half of a visit: a new client walks to a random spot of its room's waiting area,
// and once a second each open room gives its longest-waiting client the point that became ready
// most recently.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

class ClientRequestWaitingAreaPointReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClientRequestWaitingAreaPointReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;

    ecs::Group& _areas;
    std::vector<ecs::Entity*> _buffer;
};

class SelectionServicePointsForClientsProcessSystem final : public ecs::IExecuteSystem {
public:
    SelectionServicePointsForClientsProcessSystem(GameContext& gameContext,
                                                  const GameConfig& gameConfig);
    void Execute() override;

private:
    GameEntity* GetClient(int roomIndex);
    GameEntity* GetServicePoints(int roomIndex, bool vip);

    float _cooldown = 0.0f;  // seconds since start of the next run
    int _wadOfMoneyValue;
    ecs::Group& _rooms;
    ecs::Group& _clients;
    ecs::Group& _points;
    ecs::Group& _freePileSlots;
    std::vector<ecs::Entity*> _buffer;
};

}  // namespace Game
