#pragma once
// A collector gathers the entities that entered (or left) its groups since it was last cleared,
// each once, in the order they were first collected, and holds them until then.

#include <initializer_list>
#include <vector>

#include "ecs/context.h"
#include "ecs/group.h"

namespace ecs {

class Collector final {
public:
    Collector(ContextBase& context, std::initializer_list<Trigger> triggers);
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector();

    void Activate();
    void Deactivate();  // also clears
    void Clear() { _collection.Clear(); }
    size_t count() const { return _collection.collected().size(); }
    const std::vector<Entity*>& collected() const { return _collection.collected(); }

private:
    struct Watch {
        Group* group;
        GroupEvent event;
    };

    std::vector<Watch> _watches;
    Collection _collection;
    bool _active = false;
};

}  // namespace ecs
