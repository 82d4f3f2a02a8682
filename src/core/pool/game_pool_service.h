#pragma once
// The entry of an object pool for entity views. Pooling itself is not built: a request binds
// the given view to the entity, and a request for a named pool is refused.

#include <map>
#include <stack>
#include <string>

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"

namespace Core::Pool {

class GamePoolService {
public:
    explicit GamePoolService(std::string name) : _name(std::move(name)) {}
    std::string ToString() const { return "GamePool: " + _name; }

    // Binds `view` to `entity` and returns none; a named pool writes "Pool not realized".
    Extension::EntityView* Spawn(Extension::EntityView* view, ecs::Entity& entity,
                                 const std::string& poolName = {});

private:
    // One pool: stacks of views by object name under a parent object of its own.
    class PoolObject {
    public:
        explicit PoolObject(const std::string& name);
        void SpawnObject(Extension::EntityView&) {}
        void ReturnToPool(Extension::EntityView&) {}
        void AddNewStackToPool(Extension::EntityView& view);

    private:
        std::map<std::string, std::stack<Extension::EntityView*>> _pool;
        engine::ObjectRef _poolTransform;
    };

    std::string _name;
};

}  // namespace Core::Pool
