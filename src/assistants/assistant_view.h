#pragma once
// What an assistant looks like: the character that walks by its navigation agent, blends its walk
// by its speed and takes a carrying pose while it holds items, and the money label over its head
// that shows what it has just collected and fades and shrinks away.

#include <memory>

#include "assistants/assistant_walker.h"
#include "core/views/entity_view.h"
#include "engine/assets/curve.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "player/character/character_animations.h"
#include "player/room/player_personal_ui.h"

namespace engine {
class NavigationAgent;
}

namespace Game {

class ItemsStackInHand;

// The walk blend of the shared driver, and the carrying pose.
class CharacterAssistantAnimations final : public CharacterAnimations {
public:
    // "CarryingItems" is on exactly in the carrying pose.
    void SwitchBlend(BlendState state);

private:
    const int32_t _careParam = AnimatorHash("CarryingItems");
};

// The money label over an assistant's head.
class AssistantPersonalUI final : public MoneyLabelPanel {};

class AssistantView final : public Core::Extension::GameEntityView,
                            public INavigationDestinationPositionListener,
                            public IRelativeSpeedListener,
                            public IPositionListener,
                            public IRotationListener,
                            public IMaxMoveSpeedListener,
                            public IItemsInHandsStateListener,
                            public IAssistantPickUpMoneyListener,
                            public IAssistantPickUpMoneyFadeValueListener {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the view, then gives the money label its full time.
    void Init(ecs::Entity& entity) override;
    // Sets the object's name; an empty name is ignored.
    void Rename(const std::string& newName);

    void OnNavigationDestinationPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnRelativeSpeed(GameEntity& entity, float value) override;
    void OnPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnRotation(GameEntity& entity, const glm::quat& value) override;
    void OnMaxMoveSpeed(GameEntity& entity, float value) override;
    void OnItemsInHandsState(GameEntity& entity, bool value) override;
    void OnAssistantPickUpMoney(GameEntity& entity, int value) override;
    void OnAssistantPickUpMoneyFadeValue(GameEntity& entity, float value) override;

    float ShowMoneyUITime() const { return showMoneyUITime; }
    // The walker over the object's navigation agent, made on first use.
    const std::shared_ptr<AssistantWalker>& NavigationAgent();
    engine::ObjectRef ItemsStackInHandTransform() const;
    AssistantPersonalUI& PersonalUI() const { return *personalUI; }

    float showMoneyUITime = 2.0f;  // seconds
    float arrivalDistance = 0.3f;  // metres from a box's spot at which the walk is done
    engine::Ref<engine::NavigationAgent> navigationAgent;
    engine::Ref<CharacterAssistantAnimations> animations;
    engine::Ref<ItemsStackInHand> itemsStackInHand;
    engine::Ref<AssistantPersonalUI> personalUI;

private:
    std::shared_ptr<AssistantWalker> _walker;
};

}  // namespace Game
