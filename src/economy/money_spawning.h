#pragma once
// From a payment to wads at rest: the spawner takes its count from the paid point, drops one
// wad per interval onto the lowest free pile slot of that point, and each wad flies there.

#include <array>
#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "engine/assets/fields.h"
#include "generated/contexts.h"

namespace Game {

// Gives a new spawner its wad count, its first delay, the spawn point and the paid point's
// indices. A spawner whose point no longer exists is dropped.
class AddWadOfMoneySpawnerReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    AddWadOfMoneySpawnerReactSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& spawner) const override { return spawner.hasServicePointHash(); }
    void Execute(ecs::Entities<GameEntity> spawners) override;

    GameContext& _gameContext;
    int _wadOfMoneyValue;
};

// Counts each spawner's delay down by the frame time and, once it has run out, drops a wad
// onto a free pile slot of its point; without a free slot the spawner waits as it is. The slots
// are filed by their point and index, so that a spawner meets only its own point's slots; the
// file is made again when a slot joins or leaves.
class WadOfMoneySpawnerSystem final : public ecs::IExecuteSystem, public ecs::GroupObserver {
public:
    WadOfMoneySpawnerSystem(GameContext& gameContext, const GameConfig& gameConfig);
    ~WadOfMoneySpawnerSystem();
    void Execute() override;

    // The free slot of lowest index of one service point, or null.
    GameEntity* GetMoneyPilePointEntity(int roomIndex, int groupIndex, int servicePointIndex);

    void OnEntityAdded(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {
        _filed = false;
    }
    void OnEntityRemoved(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {
        _filed = false;
    }

private:
    // Room, group and point index, then the slot's index.
    using Key = std::array<int, 4>;
    struct Filed {
        Key key;
        GameEntity* pile;
    };

    void SpawnWad(GameEntity& spawner, GameEntity& pilePoint);
    void File();
    // The free slot of lowest index that comes first in the group of free slots, found by
    // looking through them all: only for two free slots of one point that share an index.
    GameEntity* FirstFreeInOrder(int roomIndex, int groupIndex, int servicePointIndex);

    GameContext& _gameContext;
    ecs::Group& _spawners;
    ecs::Group& _pilePoints;      // used or free, placed or not
    ecs::Group& _freePilePoints;  // of those, the placed and free
    engine::TemplateRef _wadOfMoneyPrefab;
    float _delaySpawnMoney;
    float _moneyMoveSpeed;
    float _moneyRotationTime;
    std::vector<ecs::Entity*> _pileBuffer;
    bool _filed = false;
    std::vector<Filed> _filedPiles;  // by key, ties in the group's order
};

// Moves each new wad straight towards its slot at its speed per second and turns it by a fixed
// fraction of the remaining turn each frame; a wad that began the frame within 0.1 m has landed.
class WadOfMoneyMoveToPilePointProcessSystem final : public ecs::IExecuteSystem {
public:
    explicit WadOfMoneyMoveToPilePointProcessSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _wads;
};

}  // namespace Game
