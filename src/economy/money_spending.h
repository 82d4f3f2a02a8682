#pragma once
// Wads that show money being spent: while a room, a group or a point is being bought, one wad
// per interval leaves the money counter above the player and flies to the middle of what is
// bought. They are only for show; the purchase itself takes the money.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "engine/assets/fields.h"
#include "generated/contexts.h"

namespace Game {

// One timer for all points together: of several purchases at once only the first in the
// group's order gets wads. The hiring desk gets none.
class WadOfMoneyFromUiToPointSystem final : public ecs::IExecuteSystem {
public:
    WadOfMoneyFromUiToPointSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    void SpawnWad(const glm::vec3& from, const glm::vec3& to);

    GameContext& _gameContext;
    ecs::Group& _points;
    ecs::Group& _players;
    std::vector<ecs::Entity*> _playerBuffer;
    engine::TemplateRef _wadOfMoneyPrefab;
    const float _moneyMoveSpeedFromUI;
    const float _delaySpawnUIMoney;
    float _delaySpawnCounter = 0.0f;  // time since start when the next wad may leave
};

// Moves a spend wad straight towards its target at its speed per second and destroys it once
// it began a frame within 0.1 m of it.
class WadOfMoneyMoveToPointProcessSystem : public ecs::IExecuteSystem {
public:
    explicit WadOfMoneyMoveToPointProcessSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _wads;
};

}  // namespace Game
