#pragma once
// Taking wads off the piles. The player's magnet credits a wad the moment it takes it; the wad
// then rises a little and flies to the money counter above the player, only for show. An
// assistant's magnet takes resting wads, and the money is credited when the wad reaches it.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"
#include "player/group_places.h"

namespace Game {

// Every wad bound to a pile slot (resting, or still flying to its slot or to an assistant)
// within the player's magnet radius is taken, its slot freed and its value credited. Where the
// wads are is told (see GroupPlaces): only those filed near a magnet are looked at, in the
// group's order.
class WadOfMoneyCollectByPlayerSystem final : public ecs::IExecuteSystem {
public:
    WadOfMoneyCollectByPlayerSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    struct Magnet {
        GameEntity* player;
        glm::vec3 feet;
        float radius;
    };

    GameContext& _gameContext;
    ecs::Group& _players;
    ecs::Group& _wads;
    GroupPlaces _places;
    std::vector<ecs::Entity*> _playerBuffer;
    std::vector<Magnet> _magnets;
    std::vector<GroupPlaces::Place> _nearby;
    const int _wadOfMoneyValue;
    const float _delayPickUp;
    const float _moneyMoveSpeedToUI;
};

// A taken wad rises 0.1 m a frame until its pick-up delay ends, then flies to the money
// counter point, 2.4 m right of and 8 m above the player, where it disappears.
class WadOfMoneyMoveToUiProcessSystem final : public ecs::IExecuteSystem {
public:
    explicit WadOfMoneyMoveToUiProcessSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _wads;
    ecs::Group& _players;
    std::vector<ecs::Entity*> _wadBuffer;
    std::vector<ecs::Entity*> _playerBuffer;
};

// The first assistant whose magnet reaches a resting wad takes it; nothing is credited yet. As
// for the player, the resting wads' places are told and only those near a magnet looked at.
class WadOfMoneyCollectByAssistantSystem final : public ecs::IExecuteSystem {
public:
    WadOfMoneyCollectByAssistantSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    // A collecting assistant as it stands this frame, filed by the square of the ground its
    // magnet is over; `order` is its place in the group, which decides between two that reach.
    struct Collector {
        uint64_t cell;
        uint32_t order;
        glm::vec3 feet;
        float radius;
        int hashCode;
    };

    ecs::Group& _assistants;
    ecs::Group& _wads;
    GroupPlaces _places;
    std::vector<ecs::Entity*> _assistantBuffer;
    std::vector<GroupPlaces::Place> _nearby;
    std::vector<Collector> _collectors;
};

// A wad taken by an assistant steps its MoveSpeed in metres each frame (not per second)
// towards the assistant's chest; on arrival its slot is freed and its value credited to the
// player and shown on the assistant's label.
class WadOfMoneyMoveToAssistantProcessSystem final : public ecs::IExecuteSystem {
public:
    WadOfMoneyMoveToAssistantProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    GameContext& _gameContext;
    ecs::Group& _wads;
    ecs::Group& _assistants;
    const int _wadOfMoneyValue;
};

// Built but run by no group, since the player is credited on collection: it would fly a taken
// wad to 0.88 m above the player, MoveSpeed metres a frame, and on arrival free its slot,
// credit the player and destroy it.
class WadOfMoneyMoveToPlayerProcessSystem final : public ecs::IExecuteSystem {
public:
    WadOfMoneyMoveToPlayerProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    GameContext& _gameContext;
    ecs::Group& _wads;
    ecs::Group& _players;
    std::vector<ecs::Entity*> _wadBuffer;
    std::vector<ecs::Entity*> _playerBuffer;
    const int _wadOfMoneyValue;
};

}  // namespace Game
