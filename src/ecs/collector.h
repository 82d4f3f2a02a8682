#pragma once
// A collector gathers the entities that entered (or left) its groups since it was last cleared,
// each once, in the order they were first collected, and holds them until then.

#include <initializer_list>
#include <vector>

#include "ecs/context.h"
#include "ecs/group.h"

namespace ecs {

class Collector final : public GroupObserver {
public:
    Collector(ContextBase& context, std::initializer_list<Trigger> triggers);
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector();

    void Activate();
    void Deactivate();  // also clears
    void Clear();
    size_t count() const { return _collected.size(); }
    const std::vector<Entity*>& collected() const { return _collected; }

    void OnEntityAdded(Group& group, Entity& entity, int index, IComponent* component) override;
    void OnEntityRemoved(Group& group, Entity& entity, int index, IComponent* component) override;

private:
    struct Watch {
        Group* group;
        GroupEvent event;
    };
    void Collect(Entity& entity);

    std::vector<Watch> _watches;
    std::vector<Entity*> _collected;
    std::vector<uint8_t> _isCollected;  // by entity id
    bool _active = false;
};

}  // namespace ecs
