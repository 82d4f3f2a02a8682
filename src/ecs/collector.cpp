#include "ecs/collector.h"

namespace ecs {

Collector::Collector(ContextBase& context, std::initializer_list<Trigger> triggers) {
    for (const Trigger& trigger : triggers)
        _watches.push_back({&context.GetGroup(*trigger.matcher), trigger.event});
    Activate();
}

Collector::~Collector() {
    Deactivate();
}

void Collector::Activate() {
    if (_active) return;
    _active = true;
    for (Watch& watch : _watches) watch.group->AddObserver(this);
}

void Collector::Deactivate() {
    if (!_active) return;
    _active = false;
    for (Watch& watch : _watches) watch.group->RemoveObserver(this);
    Clear();
}

void Collector::Clear() {
    for (Entity* entity : _collected) {
        _isCollected[entity->id()] = 0;
        entity->Release(this);
    }
    _collected.clear();
}

void Collector::Collect(Entity& entity) {
    if (entity.id() >= _isCollected.size()) _isCollected.resize(entity.id() + 1, 0);
    if (_isCollected[entity.id()]) return;
    _isCollected[entity.id()] = 1;
    _collected.push_back(&entity);
    entity.Retain(this);
}

void Collector::OnEntityAdded(Group& group, Entity& entity, int, IComponent*) {
    for (const Watch& watch : _watches)
        if (watch.group == &group && watch.event != GroupEvent::Removed) {
            Collect(entity);
            return;
        }
}

void Collector::OnEntityRemoved(Group& group, Entity& entity, int, IComponent*) {
    for (const Watch& watch : _watches)
        if (watch.group == &group && watch.event != GroupEvent::Added) {
            Collect(entity);
            return;
        }
}

}  // namespace ecs
