#pragma once
// The workout group, eighth of the client systems. For each kind of point a client that has
// reached its point turns to the point's waiting spot, occupies the point and waits for its
// item; once it has the item it is held on the point's process spot while its workout runs,
// and then sets off. The timed kinds are the treadmill, the cycle and the barbell place.

#include <string>
#include <utility>

#include "core/configs/game_config.h"
#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

class WorkoutSystems final : public Feature {
public:
    WorkoutSystems(GameContext& gameContext, const GameConfig& gameConfig);

    // An item box a client may ask of: its hash code and its item's icon.
    class Icon {
    public:
        Icon(int id, std::string sprite) : _id(id), _sprite(std::move(sprite)) {}
        int Id() const { return _id; }
        const std::string& Sprite() const { return _sprite; }

    private:
        int _id;
        std::string _sprite;
    };
};

// The reached step of one kind of point: the point turns occupied, the client faces the way
// its waiting spot faces (it stays where its walk ended) and asks for its item.
class ClientReachedServicePointReactSystem : public ecs::ReactiveSystem<GameEntity> {
protected:
    ClientReachedServicePointReactSystem(GameContext& gameContext, ServicePointType type);

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;

    GameContext& _gameContext;
    ServicePointType _type;
};

class ClientReachedTreadmillServicePointReactSystem final
    : public ClientReachedServicePointReactSystem {
public:
    explicit ClientReachedTreadmillServicePointReactSystem(GameContext& gameContext)
        : ClientReachedServicePointReactSystem(gameContext, ServicePointType::Treadmill) {}
};

class ClientReachedCycleServicePointReactSystem final
    : public ClientReachedServicePointReactSystem {
public:
    explicit ClientReachedCycleServicePointReactSystem(GameContext& gameContext)
        : ClientReachedServicePointReactSystem(gameContext, ServicePointType::Cycle) {}
};

class ClientReachedBarbellServicePointReactSystem final
    : public ClientReachedServicePointReactSystem {
public:
    explicit ClientReachedBarbellServicePointReactSystem(GameContext& gameContext)
        : ClientReachedServicePointReactSystem(gameContext, ServicePointType::BarbellPlace) {}
};

}  // namespace Game
