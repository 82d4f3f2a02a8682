#pragma once
// Who comes in: each room's spawn zone files a request at every interval while its room holds
// fewer clients than its usable points plus an allowance, every n-th of them a VIP. And how fast
// a client walks, as a share of its top speed, for its walking blend.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

class ClientsSpawnZoneExecuteSystem final : public ecs::IExecuteSystem {
public:
    ClientsSpawnZoneExecuteSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    int UsablePoints(int roomIndex);
    int PresentClients(int roomIndex);

    GameContext& _gameContext;
    int _overflow;
    int _vipEvery;
    ecs::Group& _zones;
    ecs::Group& _points;
    ecs::Group& _clients;
    std::vector<ecs::Entity*> _buffer;
};

class ClientVelocityObserverSystem final : public ecs::IExecuteSystem {
public:
    explicit ClientVelocityObserverSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _clients;
};

}  // namespace Game
