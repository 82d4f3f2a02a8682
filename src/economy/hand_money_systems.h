#pragma once
// Collecting money into the hands: the player's magnet takes wads into the carried stack,
// where they ride with the items until a purchase spends them one by one. The money is
// credited when a wad is taken; the wads in the hands and those spent only show it.

#include <vector>

#include "core/configs/game_config.h"
#include "economy/item_flights.h"
#include "economy/money_spending.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Built only when the game config asks for money in the hands; it then takes the place of
// the player's collection and the spending wads of the money group.
class FakeMoneyCollectSystems final : public ecs::Systems {
public:
    FakeMoneyCollectSystems(GameContext& gameContext, const GameConfig& gameConfig);
};

// Takes every wad within the magnet while the hands have room, crediting it at once; a stack
// that fills ends the step for the frame.
class FakeMoneyCollectByPlayerSystem final : public ecs::IExecuteSystem {
public:
    FakeMoneyCollectByPlayerSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    GameContext& _gameContext;
    ecs::Group& _players;
    ecs::Group& _wads;
    std::vector<ecs::Entity*> _playerBuffer;
    std::vector<ecs::Entity*> _wadBuffer;
    const int _wadOfMoneyValue;
};

// The items' curved flight into the hand; a landed wad lies crosswise in its slot and shows
// its flat model.
class FakeMoneyMoveToPlayerHandProcessSystem final : public ecs::IExecuteSystem {
public:
    FakeMoneyMoveToPlayerHandProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    ecs::Group& _wads;
    const CurveHandle _handle;
};

// While a point is being bought, the top wad of the hands leaves every interval and flies to
// it; one timer serves all points, so only the first in purchase gets wads.
class FakeMoneySpendSystem final : public ecs::IExecuteSystem {
public:
    FakeMoneySpendSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

    // The carried wad of highest stack index (0 or above), or null.
    GameEntity* GetUpperWadOfMoney();

private:
    ecs::Group& _players;
    ecs::Group& _wads;
    ecs::Group& _points;
    std::vector<ecs::Entity*> _playerBuffer;
    const float _delaySpawnUIMoney;
    float _delaySpawnCounter = 0.0f;  // time since start when the next wad may leave
};

// The spent wads of the hand fly exactly as the spending wads of the money counter do.
class FakeWadOfMoneyMoveToPointProcessSystem final : public WadOfMoneyMoveToPointProcessSystem {
public:
    using WadOfMoneyMoveToPointProcessSystem::WadOfMoneyMoveToPointProcessSystem;
};

}  // namespace Game
