#pragma once
// The two small features of a room: its space, whose entry makes it the player's saved room,
// and its entrance door, which opens while a client of the room stands in the doorway.

#include <vector>

#include "core/views/entity_view.h"
#include "ecs/systems.h"
#include "generated/contexts.h"
#include "generated/listeners.h"
#include "world/detection_views.h"
#include "world/doorway_counts.h"

namespace Game {

// The trigger area of a room's space; it signals the player's entry only.
class RoomSpaceColliderDetectPlayer final : public ColliderDetectPlayer {
protected:
    void OnEnter(GameEntity& signal) override;
    void OnExit(GameEntity& signal) override;
};

class EntranceDoor final : public Core::Extension::GameEntityView,
                           public IEntranceDoorOpenListener {
public:
    void Describe(engine::Fields& fields) override;
    Box Bounds() const { return detectionArea->Bounds(); }
    // Swings the door only while its object is active; an inactive door is not told again.
    void OnEntranceDoorOpen(GameEntity& entity, bool value) override;

    engine::Ref<DetectionArea> detectionArea;
    engine::Ref<IAnimator> animator;
};

// The room whose space the player entered becomes the saved room, when it is another room.
class TriggerPointDetectRoomSpaceEnterReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit TriggerPointDetectRoomSpaceEnterReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> signals) override;

    GameContext& _gameContext;
    ecs::Group& _rooms;
    std::vector<ecs::Entity*> _buffer;
};

// Every frame each door opens while a client of its room stands inside its box, seen from
// above, and closes when none does; the door is told only of changes. Each door keeps the count
// of those inside it, which only the clients that moved change (see DoorwayCounts).
class EntranceDoorDistanceToClientsMeasureSystem final : public ecs::IExecuteSystem {
public:
    explicit EntranceDoorDistanceToClientsMeasureSystem(GameContext& gameContext);
    void Execute() override;

private:
    DoorwayCounts _counts;
};

}  // namespace Game
