#pragma once
// What start-up refuses and warns of in the money and items settings and layout.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Throws, naming the config field, when the wad template is missing or a value would divide
// by zero or leave a flight or an interval that never ends.
void CheckMoneyAndItemSettings(const GameConfig& gameConfig);

// Warns once, when the world has been built, of what is legal but strands clients: a point
// whose pile slots cannot hold one payment, and a room with points but no item box.
class MoneyLayoutWarningSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    MoneyLayoutWarningSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& point) const override {
        return point.isServicePoint() && point.hasRoomIndex();
    }
    void Execute(ecs::Entities<GameEntity> points) override;

    ecs::Group& _piles;
    ecs::Group& _boxes;
    std::vector<ecs::Entity*> _buffer;
    std::vector<int> _warnedRooms;
    const int _wadOfMoneyValue;
};

}  // namespace Game
