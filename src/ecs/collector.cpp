#include "ecs/collector.h"

namespace ecs {

Collector::Collector(ContextBase& context, std::initializer_list<Trigger> triggers) {
    // Two triggers on one group watch it once, for both events, so that one change never
    // offers an entity twice.
    for (const Trigger& trigger : triggers) {
        Group* group = &context.GetGroup(*trigger.matcher);
        bool merged = false;
        for (Watch& watch : _watches)
            if (watch.group == group) {
                if (watch.event != trigger.event) watch.event = GroupEvent::AddedOrRemoved;
                merged = true;
            }
        if (!merged) _watches.push_back({group, trigger.event});
    }
    Activate();
}

Collector::~Collector() {
    Deactivate();
}

void Collector::Activate() {
    if (_active) return;
    _active = true;
    for (Watch& watch : _watches) watch.group->AddCollection(&_collection, watch.event);
}

void Collector::Deactivate() {
    if (!_active) return;
    _active = false;
    for (Watch& watch : _watches) watch.group->RemoveCollection(&_collection);
    Clear();
}

}  // namespace ecs
