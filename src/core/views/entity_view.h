#pragma once
// Scene objects that show entities. Binding a view links its object to the entity, gives the
// entity the object's identity, and makes the entity's destruction destroy the object.

#include "ecs/entity.h"
#include "engine/scene/behaviour.h"
#include "generated/contexts.h"

namespace Core::Extension {

class IViewObject {
public:
    virtual void Init(ecs::Entity& entity) = 0;
    virtual void OnDestroyEntity(ecs::Entity& entity) = 0;

protected:
    ~IViewObject() = default;
};

// The link between a scene object and its entity: it holds the entity, so that the framework
// does not reuse it, until it is unlinked. An object is linked to one entity in its life.
class EntityLink final : public engine::Behaviour {
public:
    // Throws when the object is already linked.
    void Link(ecs::Entity& entity);
    void Unlink();
    ecs::Entity* entity() const { return _entity; }
    void OnDestroy() override { Unlink(); }

private:
    ecs::Entity* _entity = nullptr;
    bool _wasLinked = false;
};

class EntityView : public engine::Behaviour, public IViewObject {
public:
    // Links the object and subscribes to the entity's destruction.
    void Init(ecs::Entity& entity) override;
    // Unsubscribes, unlinks and destroys the object with its children.
    void OnDestroyEntity(ecs::Entity& entity) override;
    // An object destroyed before its entity lets go of it.
    void OnDestroy() override;

private:
    ecs::Entity* _subscribed = nullptr;
    int _subscription = 0;
};

class GameEntityView : public EntityView {
public:
    void Init(ecs::Entity& entity) override;
    GameEntity* gameEntity() const { return _gameEntity; }

private:
    GameEntity* _gameEntity = nullptr;
};

class UiEntityView : public EntityView {
public:
    void Init(ecs::Entity& entity) override;
    UiEntity* uiEntity() const { return _uiEntity; }

private:
    UiEntity* _uiEntity = nullptr;
};

// Level content that goes away when the next level loads.
class LevelCleanupEntityView : public GameEntityView {
public:
    void Init(ecs::Entity& entity) override;
    GameEntity* entity() const { return _entity; }

private:
    GameEntity* _entity = nullptr;
};

}  // namespace Core::Extension
