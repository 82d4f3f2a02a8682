#pragma once
// A spawn request becomes a client: a copy of the client template under the spawn parent, an
// entity with everything a visit needs, and a second entity for the panel over its head. The
// panel goes when the client starts leaving.

#include <optional>
#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "engine/draw_list.h"
#include "generated/contexts.h"

namespace Game {

class RequestNewClientReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    // Throws, naming the config field, when the client template is missing, holds no client
    // view or walks at no speed, or when the VIP colour can't be read.
    RequestNewClientReactSystem(GameContext& gameContext, const GameConfig& gameConfig);

    // The VIP colour for a VIP; otherwise that of the first room with the index, if any.
    std::optional<engine::Colour> GetClientMaterial(int roomIndex, bool isVipClient);

private:
    bool Filter(const GameEntity& request) const override;
    void Execute(ecs::Entities<GameEntity> requests) override;
    void CreateClient(int roomIndex, glm::vec3 position, bool vip);

    GameContext& _gameContext;
    engine::TemplateRef _clientPrefab;
    std::optional<engine::Colour> _vipClientMaterial;
    std::string _clientVIPImage;
    float _clientWaitBeforeMeasureDistance;
    ecs::Group& _rooms;
};

class RemoveClientPersonalUISystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit RemoveClientPersonalUISystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> clients) override;

    ecs::Group& _panels;
};

}  // namespace Game
