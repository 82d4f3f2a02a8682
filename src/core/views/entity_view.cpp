/*
 * Ties the life of a scene object to that of an entity, whichever ends first. Init links the two
 * and subscribes to the entity's destruction, after which the derived views store the object's
 * transform, hash code and name on the entity.
 */
#include "core/views/entity_view.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace Core::Extension {

void EntityLink::Link(ecs::Entity& entity) {
    if (_wasLinked)
        throw std::logic_error("The object " + object().path() + " is already linked to an entity");
    _wasLinked = true;
    _entity = &entity;
    entity.Retain(this);
}

void EntityLink::Unlink() {
    if (!_entity) return;
    ecs::Entity* entity = _entity;
    // Cleared before Release, so a repeated call stops at the null test and the entity is released
    // only once per link.
    _entity = nullptr;
    entity->Release(this);
}

void EntityView::Init(ecs::Entity& entity) {
    EntityLink* link = object().GetBehaviour<EntityLink>();
    if (!link) link = &object().AddBehaviour<EntityLink>();
    link->Link(entity);
    _subscribed = &entity;
    _subscription = entity.SubscribeDestroy([this](ecs::Entity& e) { OnDestroyEntity(e); });
}

void EntityView::OnDestroyEntity(ecs::Entity& entity) {
    entity.UnsubscribeDestroy(_subscription);
    // Marks the subscription as gone, so that OnDestroy, when the object is destroyed below, does
    // not touch the entity again.
    _subscribed = nullptr;
    if (EntityLink* link = object().GetBehaviour<EntityLink>()) link->Unlink();
    scene().Destroy(&object());
}

void EntityView::OnDestroy() {
    if (!_subscribed) return;
    _subscribed->UnsubscribeDestroy(_subscription);
    _subscribed = nullptr;
}

void GameEntityView::Init(ecs::Entity& entity) {
    auto* gameEntity = dynamic_cast<GameEntity*>(&entity);
    // Tested ahead of the base Init, so an entity of the wrong type is refused before it is linked
    // or subscribed to.
    if (!gameEntity) throw std::bad_cast();
    EntityView::Init(entity);
    _gameEntity = gameEntity;
    _gameEntity->AddTransform(engine::ObjectRef(object()));
    _gameEntity->AddHashCode(object().hashCode());
    _gameEntity->AddGameObjectName(object().name());
}

void UiEntityView::Init(ecs::Entity& entity) {
    auto* uiEntity = dynamic_cast<UiEntity*>(&entity);
    if (!uiEntity) throw std::bad_cast();
    EntityView::Init(entity);
    _uiEntity = uiEntity;
    _uiEntity->AddRectTransform(engine::ObjectRef(object()));
    _uiEntity->AddHashCode(object().hashCode());
    _uiEntity->AddGameObjectName(object().name());
}

void LevelCleanupEntityView::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    _entity = gameEntity();
    _entity->isGameLevelCleanup(true);
}

}  // namespace Core::Extension
