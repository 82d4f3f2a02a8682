#pragma once
// The gym's world as authored: its number and its rooms, in order.

#include <vector>

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"

class GameConfig;

namespace Game {

class Room;

class WorldView final : public Core::Extension::GameEntityView {
public:
    void Describe(engine::Fields& fields) override;
    int Index() const { return worldIndex; }

    // Builds a room entity for every room that is active in the scene, numbered from 0 in
    // the authored order; inactive rooms get no entity and no number. Returns how many.
    int BuildRooms(GameContext& gameContext, const GameConfig& gameConfig);

    int worldIndex = 0;
    std::vector<engine::Ref<Room>> rooms;
};

}  // namespace Game
