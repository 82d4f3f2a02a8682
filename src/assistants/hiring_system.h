#pragma once
// Hiring: a request for a room's tier becomes a working assistant with the tier's speed,
// capacity, time per item and magnet, overridden by the room's bought upgrades, standing at a
// random point of the room's assistant zone.

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

struct AssistantValues {
    float speed = 0.0f;        // metres per second
    int capacity = 0;          // items
    float chargeSpeed = 0.0f;  // seconds per item
    float magnet = 0.0f;       // metres; 0 for none
};

class RequestNewAssistantReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    RequestNewAssistantReactSystem(GameContext& gameContext, const GameConfig& gameConfig);

    // The tier's values, or none when the room has no tier of that index.
    std::optional<AssistantValues> GetAssistantParameters(int roomIndex, int parameterIndex);
    // Overrides each kind by the room's bought level of the highest level.
    void GetAssistantUpgrades(int roomIndex, AssistantValues& values);

private:
    bool Filter(const GameEntity& request) const override {
        return request.hasRoomIndex() && request.hasAssistantParameterIndex();
    }
    void Execute(ecs::Entities<GameEntity> requests) override;
    void Hire(int room, const AssistantValues& values, glm::vec3 at);

    GameContext& _gameContext;
    const engine::TemplateRef _assistantPrefab;
    const float _giveItemRadius;
    ecs::Group& _spawnZones;
    ecs::Group& _tiers;
    ecs::Group& _speedUpgrades;
    ecs::Group& _capacityUpgrades;
    ecs::Group& _chargeSpeedUpgrades;
    ecs::Group& _magnetUpgrades;
};

// A random point of the room's first assistant zone at height 0, or none without a zone.
std::optional<glm::vec3> RandomPointOfSpawnZone(ecs::Group& spawnZones, int roomIndex);

}  // namespace Game
