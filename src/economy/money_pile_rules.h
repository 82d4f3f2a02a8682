#pragma once
// What follows when a pile slot is taken or freed: a service point with too few free slots for
// one more payment stops taking clients until enough are freed, and each slot's debug marker
// mirrors its used flag.

#include <array>
#include <cstdint>
#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// The slots and the points are filed by the service point they belong to, so that a changed
// slot meets only its own point's slots; the files are made again when a slot or a point joins
// or leaves its group.
class ServicePointMoneyPoolOverloadedReactSystem final : public ecs::ReactiveSystem<GameEntity>,
                                                         public ecs::GroupObserver {
public:
    ServicePointMoneyPoolOverloadedReactSystem(GameContext& gameContext,
                                               const GameConfig& gameConfig);
    ~ServicePointMoneyPoolOverloadedReactSystem();

    void OnEntityAdded(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {
        _filed = false;
    }
    void OnEntityRemoved(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {
        _filed = false;
    }

private:
    // Room, group and point index.
    using Key = std::array<int, 3>;
    struct Filed {
        Key key;
        uint32_t order;  // in the group
        GameEntity* entity;
    };

    // A slot destroyed since it changed has nothing left to judge.
    bool Filter(const GameEntity& pile) const override { return pile.isEnabled(); }
    void Execute(ecs::Entities<GameEntity> changed) override;
    void File();

    int _wadOfMoneyValue;
    ecs::Group& _piles;
    ecs::Group& _servicePoints;
    std::vector<ecs::Entity*> _buffer;
    bool _filed = false;
    // By key; the points of one key in the group's order, the first of them the one judged.
    std::vector<Filed> _filedPiles;
    std::vector<Filed> _filedPoints;
};

class DbgMoneyPilePointUsedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit DbgMoneyPilePointUsedReactSystem(GameContext& gameContext);

private:
    // A slot destroyed since it changed has nothing left to judge.
    bool Filter(const GameEntity& pile) const override { return pile.isEnabled(); }
    void Execute(ecs::Entities<GameEntity> piles) override;
};

}  // namespace Game
