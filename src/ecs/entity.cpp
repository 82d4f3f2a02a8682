#include "ecs/entity.h"

#include <algorithm>

#include <fmt/format.h>

#include "ecs/context.h"
#include "ecs/error.h"

namespace ecs {

void Entity::Reactivate(ContextBase* context, uint32_t id, int creationIndex, int totalComponents) {
    _context = context;
    _id = id;
    _creationIndex = creationIndex;
    _enabled = true;
    _components.assign(size_t(totalComponents), nullptr);
}

void Entity::RequireEnabled(const char* operation) const {
    if (!_enabled)
        throw EcsError(fmt::format("Cannot {} on a destroyed entity of context {} (entity {})",
                                   operation, _context ? _context->info().name : "?",
                                   _creationIndex));
}

void Entity::ThrowMissing(int index, const char* operation) const {
    const auto& names = _context->info().componentNames;
    const std::string name =
        index >= 0 && size_t(index) < names.size() ? names[size_t(index)] : std::to_string(index);
    throw EcsError(fmt::format("Cannot {} {}: entity {} of context {} does not have it", operation,
                               name, _creationIndex, _context->info().name));
}

IComponent* Entity::GetComponent(int index) const {
    if (!HasComponent(index)) {
        RequireEnabled("get a component");
        ThrowMissing(index, "get");
    }
    return _components[size_t(index)];
}

IComponent* Entity::CreateComponent(int index) {
    RequireEnabled("create a component");
    return _context->TakeComponent(index);
}

void Entity::AddComponent(int index, IComponent* component) {
    RequireEnabled("add a component");
    if (HasComponent(index)) {
        _context->ReturnComponent(index, component);
        const auto& names = _context->info().componentNames;
        throw EcsError(fmt::format("Cannot add {}: entity {} of context {} already has it",
                                   names[size_t(index)], _creationIndex, _context->info().name));
    }
    _components[size_t(index)] = component;
    _context->OnComponentAdded(*this, index, component);
}

void Entity::ReplaceComponent(int index, IComponent* component) {
    RequireEnabled("replace a component");
    IComponent* previous = _components[size_t(index)];
    if (!previous) {
        AddComponent(index, component);
        return;
    }
    _components[size_t(index)] = component;
    _context->OnComponentReplaced(*this, index, previous, component);
    if (previous != component) _context->ReturnComponent(index, previous);
}

void Entity::RemoveComponent(int index) {
    RequireEnabled("remove a component");
    if (!HasComponent(index)) ThrowMissing(index, "remove");
    IComponent* previous = _components[size_t(index)];
    _components[size_t(index)] = nullptr;
    _context->OnComponentRemoved(*this, index, previous);
    _context->ReturnComponent(index, previous);
}

void Entity::RemoveAllComponents() {
    for (size_t i = 0; i < _components.size(); ++i)
        if (_components[i]) RemoveComponent(int(i));
}

void Entity::GetComponentIndices(std::vector<int>& out) const {
    out.clear();
    for (size_t i = 0; i < _components.size(); ++i)
        if (_components[i]) out.push_back(int(i));
}

void Entity::Destroy() {
    RequireEnabled("destroy an entity");
    RemoveAllComponents();
    _enabled = false;
    _context->OnEntityDestroyed(*this);
    // Copy first: subscribers unsubscribe themselves while being called.
    std::vector<DestroySubscription> subscribers = std::move(_destroySubscribers);
    _destroySubscribers.clear();
    for (auto& subscriber : subscribers) subscriber.callback(*this);
}

int Entity::SubscribeDestroy(std::function<void(Entity&)> callback) {
    RequireEnabled("subscribe to the destruction of an entity");
    const int id = _nextSubscription++;
    _destroySubscribers.push_back({id, std::move(callback)});
    return id;
}

void Entity::UnsubscribeDestroy(int subscription) {
    auto found = std::find_if(_destroySubscribers.begin(), _destroySubscribers.end(),
                              [subscription](const auto& s) { return s.id == subscription; });
    if (found != _destroySubscribers.end()) _destroySubscribers.erase(found);
}

void Entity::Retain(const void* owner) {
    if (IsRetainedBy(owner))
        throw EcsError(fmt::format("Entity {} of context {} is already held by this owner",
                                   _creationIndex, _context ? _context->info().name : "?"));
    _owners.push_back(owner);
}

void Entity::Release(const void* owner) {
    auto found = std::find(_owners.begin(), _owners.end(), owner);
    if (found == _owners.end())
        throw EcsError(fmt::format("Entity {} of context {} is not held by this owner",
                                   _creationIndex, _context ? _context->info().name : "?"));
    *found = _owners.back();
    _owners.pop_back();
    if (_owners.empty() && !_enabled && _context) _context->OnEntityReleased(*this);
}

bool Entity::IsRetainedBy(const void* owner) const {
    return std::find(_owners.begin(), _owners.end(), owner) != _owners.end();
}

}  // namespace ecs
