#pragma once
// The player's body on screen: it hands the computed velocity to its rigid body in every
// physics step, turns and places its object as the entity says, drives the character's
// animations and plays the pay effect while the player pays for something.

#include <glm/vec3.hpp>

#include "core/views/entity_view.h"
#include "engine/bindings/fixed_step.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "player/character/scene_bindings.h"

namespace engine {
class Rigidbody;
}

namespace Game {

class CharacterPlayerAnimations;
class PlayerPersonalUI;

// The anchor in a character's hands; the carried items are its children.
class ItemsStackInHand final : public engine::Behaviour {
public:
    glm::vec3 Position() const;
};

class PlayerView final : public Core::Extension::GameEntityView,
                         public IPositionListener,
                         public IRotationListener,
                         public IVelocityListener,
                         public IRelativeSpeedListener,
                         public IItemsStackMaxListener,
                         public IItemsInHandsStateListener,
                         public IPlayerPickUpMoneyListener,
                         public IPlayerPickUpMoneyFadeValueListener,
                         public IPlayerStartPayListener,
                         public IPlayerFinishPayListener,
                         public IPlayIdlenessListener,
                         public IStopIdlenessListener,
                         public engine::FixedStepHandler {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the view and finds the rigid body on its own object; throws, naming the object,
    // when there is none.
    void Init(ecs::Entity& entity) override;

    // Before every physics step: sets the whole velocity of the body, whatever the physics
    // did to it since.
    void FixedStep(float stepSeconds) override;

    void OnPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnRotation(GameEntity& entity, const glm::quat& value) override;
    void OnVelocity(GameEntity& entity, const glm::vec3& value) override;
    void OnRelativeSpeed(GameEntity& entity, float value) override;
    void OnItemsStackMax(GameEntity& entity, int value) override;
    void OnItemsInHandsState(GameEntity& entity, bool value) override;
    void OnPlayerPickUpMoney(GameEntity& entity, int value) override;
    void OnPlayerPickUpMoneyFadeValue(GameEntity& entity, float value) override;
    // A purchase that starts and ends in the same frame leaves the effect stopped, in
    // whichever order the two are told.
    void OnPlayerStartPay(GameEntity& entity) override;
    void OnPlayerFinishPay(GameEntity& entity) override;
    void OnPlayIdleness(GameEntity& entity) override;
    void OnStopIdleness(GameEntity& entity) override;

    PlayerPersonalUI& PersonalUI() const;
    engine::SceneObject& ItemsStackInHandTransform() const { return itemsStackInHand->object(); }
    glm::vec3 storedVelocity() const { return _velocity; }

private:
    engine::Ref<PlayerPersonalUI> personalUI;
    engine::Ref<CharacterPlayerAnimations> animations;
    engine::Ref<ItemsStackInHand> itemsStackInHand;
    engine::Ref<IParticleEffect> moneySpendEffect;  // may be left empty
    engine::Ref<engine::Rigidbody> _rigidbody;
    glm::vec3 _velocity{0.0f};
};

}  // namespace Game
