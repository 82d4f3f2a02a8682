#pragma once
// The small scene scripts that rooms, groups and points are made of: the box of a detection
// area, the trigger area that reports the player, the animated purchase patch on the floor and
// the exclamation mark over something on sale. None of them decides anything.

#include <string>

#include <glm/vec3.hpp>

#include "core/views/entity_view.h"
#include "engine/bindings/trigger_area.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "world/box.h"
#include "world/scene_ports.h"

namespace Game {

// A box centred on its own object; owners copy it once, when their entity is built.
class DetectionArea final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;

    glm::vec3 Center() const;
    glm::vec3 Size() const { return size; }
    Box Bounds() const { return Box{Center(), size * 0.5f}; }

    glm::vec3 size{1.0f};  // metres
};

// A trigger area that reports the player walking in and out, as the trigger area on its object
// tells it of each body of the tag it watches that crosses it.
class ColliderDetectPlayer : public engine::Behaviour, public engine::TriggerHandler {
public:
    static constexpr const char* kPlayerTag = "Player";

    void OnTriggerEnter(engine::TriggerArea& area, engine::SceneObject* other) override;
    void OnTriggerExit(engine::TriggerArea& area, engine::SceneObject* other) override;
    // Bodies of any other tag are ignored.
    void OnTriggerEnter(const std::string& tag);
    void OnTriggerExit(const std::string& tag);

    // The hash code of the entity that owns the detector, set when the owner binds.
    int EntityGameObjectHash() const { return _entityGameObjectHash; }
    void EntityGameObjectHash(int hash) { _entityGameObjectHash = hash; }

protected:
    // Each gets a new Game entity to fill with a signal; one that has nothing to signal
    // destroys it at once, so no empty entity stays behind.
    virtual void OnEnter(GameEntity& signal) = 0;
    virtual void OnExit(GameEntity& signal) = 0;

private:
    int _entityGameObjectHash = 0;
};

// The patch on the floor where the player stands to buy: it lights up while the player is on
// it and pulses while the money drains into it. Driven by its owner's view.
class PurchaseArea final : public Core::Extension::GameEntityView {
public:
    // Finds the animator on its own object; throws when there is none.
    void Initialize();
    void Highlight(bool value);
    void Pulsing(bool value);

private:
    IAnimator& Animator() const;

    IAnimator* _animator = nullptr;
};

// The mark over something on sale; it hides when the first purchase of its owner starts.
class ExclamationMark final : public Core::Extension::GameEntityView,
                              public IXAxisRotationListener {
public:
    void Describe(engine::Fields& fields) override;
    void SetTriggerHide();
    void OnXAxisRotation(GameEntity& entity, const glm::quat& value) override;

    engine::Ref<IAnimator> animator;
};

}  // namespace Game
