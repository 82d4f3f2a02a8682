#pragma once
// The views of a room's item boxes, money pile slots and trash can, as far as the room builder
// reads them; what they do in play belongs to the money and items systems.

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "world/box.h"
#include "world/detection_views.h"
#include "world/scene_ports.h"

namespace Game {

// An item as a template's root names it; the class gives the item's kind. It follows its
// entity's pose.
class Item : public Core::Extension::GameEntityView,
             public IPositionListener,
             public IRotationListener,
             public ILocalPositionListener {
public:
    void Describe(engine::Fields& fields) override;
    float Height() const { return height; }

    void OnPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnRotation(GameEntity& entity, const glm::quat& value) override;
    void OnLocalPosition(GameEntity& entity, const glm::vec3& value) override;

    float height = 0.2f;  // metres the item adds to a carried stack
};

class BucketGolf final : public Item {};
class Dumbbell final : public Item {};
class GolfClubIron final : public Item {};
class Lifebuoy final : public Item {};
class SportPin final : public Item {};
class TowelRoll final : public Item {};
class WaterBottle final : public Item {};
class Weight final : public Item {};

class ItemsBoxPersonalUI;

// A box handing out one kind of item, with the panel over it.
class ItemsBox final : public Core::Extension::GameEntityView,
                       public IItemsBoxProcessStateListener,
                       public IItemsBoxProcessListener {
public:
    void Describe(engine::Fields& fields) override;
    // A box without an item to hand out is refused when the scene loads.
    void Awake() override;
    // Binds the box, then the panel over it to an entity of its own.
    void Init(ecs::Entity& entity) override;

    glm::vec3 AssistantPosition() const;
    glm::quat AssistantRotation() const;
    Box Bounds() const { return detectionArea->Bounds(); }

    // Shows or hides the panel's timer.
    void OnItemsBoxProcessState(GameEntity& entity, bool value) override;
    // Fills the panel's timer.
    void OnItemsBoxProcess(GameEntity& entity, float value) override;

    engine::TemplateRef itemPrefab;
    std::string itemIcon;
    engine::ObjectRef assistantPoint;
    engine::ObjectRef spawnItemPoint;
    engine::Ref<DetectionArea> detectionArea;
    engine::Ref<ItemsBoxPersonalUI> personalUI;
};

// A slot beside a service point where paid wads rest.
class MoneyPilePoint final : public Core::Extension::GameEntityView,
                             public IDbgMoneyPilePointUsedListener {
public:
    void OnDbgMoneyPilePointUsed(GameEntity&, bool value) override {
        _isDbgMoneyPilePointUsed = value;
    }
    bool isDbgMoneyPilePointUsed() const { return _isDbgMoneyPilePointUsed; }

private:
    bool _isDbgMoneyPilePointUsed = false;
};

// A room's trash can: its lid opens while the player stands at it.
class TrashCan final : public Core::Extension::GameEntityView,
                       public IPlayerEnterDetectionAreaListener,
                       public IPlayerExitDetectionAreaListener {
public:
    void Describe(engine::Fields& fields) override;
    Box Bounds() const { return detectionArea->Bounds(); }
    // Where dropped items fly, relative to the drop point's parent.
    glm::vec3 DropPoint() const;

    void OnPlayerEnterDetectionArea(GameEntity& entity) override;
    void OnPlayerExitDetectionArea(GameEntity& entity) override;

    engine::Ref<DetectionArea> detectionArea;
    engine::Ref<IAnimator> animator;
    engine::ObjectRef dropPoint;
};

}  // namespace Game
