/*
 * Reads a world's number and room references from its authored fields and, when asked, walks the
 * rooms in order, giving each active one an entity, its keys and its contents.
 */
#include "world/world_view.h"

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "world/room_view.h"

ENGINE_REGISTER_BEHAVIOUR(Game::WorldView, "WorldView")

namespace Game {

void WorldView::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Number("worldIndex", worldIndex).Min(0);
    fields.References("rooms", rooms);
}

int WorldView::BuildRooms(GameContext& gameContext, const GameConfig& gameConfig) {
    int built = 0;
    for (const engine::Ref<Room>& reference : rooms) {
        Room* room = reference.get();
        if (!room || !room->object().activeInHierarchy()) continue;
        GameEntity& entity = gameContext.CreateEntity();
        room->Init(entity);
        // Counts built rooms: with the second of three inactive, the third gets 1, not 2.
        room->SetDataKeyIndexes(worldIndex, built);
        room->Build(gameContext, gameConfig);
        ++built;
    }
    return built;
}

}  // namespace Game
