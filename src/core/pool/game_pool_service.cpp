/*
 * Binds a view to an entity of the matching context; callers get null back even when the binding
 * succeeds, so the result says nothing about the outcome.
 */
#include "core/pool/game_pool_service.h"

#include <stdexcept>
#include <typeinfo>

#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/scene/scene.h"

namespace Core::Pool {

Extension::EntityView* GamePoolService::Spawn(Extension::EntityView* view, ecs::Entity& entity,
                                              const std::string& poolName) {
    if (!poolName.empty()) {
        Dbg::LogMagenta("Pool not realized");
        return nullptr;
    }
    if (!view) return nullptr;
    // The entity's type is tested before Init, so a mismatch throws with nothing linked yet. A
    // view of neither kind falls through unbound and without an error.
    if (auto* gameView = dynamic_cast<Extension::GameEntityView*>(view)) {
        if (!dynamic_cast<GameEntity*>(&entity)) throw std::bad_cast();
        gameView->Init(entity);
    } else if (auto* uiView = dynamic_cast<Extension::UiEntityView*>(view)) {
        if (!dynamic_cast<UiEntity*>(&entity)) throw std::bad_cast();
        uiView->Init(entity);
    }
    return nullptr;
}

GamePoolService::PoolObject::PoolObject(const std::string& name)
    : _poolTransform(Platform::Scene().Create(name + "Parent")) {}

void GamePoolService::PoolObject::AddNewStackToPool(Extension::EntityView& view) {
    const std::string& name = view.object().name();
    if (_pool.count(name)) throw std::invalid_argument("The pool already has a stack for " + name);
    // Indexing the map creates an empty stack; the view only supplies the name.
    _pool[name];
}

}  // namespace Core::Pool
