/*
 * Carries an entity through its life: activation in a slot, walks over its set of components,
 * destruction with its subscribers, and the errors for misuse. Each component removal goes through
 * the context, so groups hear of it one index at a time. The throwing helpers stand apart from the
 * inline accessors that call them, which keeps those short.
 */
#include "ecs/entity.h"

#include <algorithm>

#include <fmt/format.h>

#include "ecs/context.h"
#include "ecs/error.h"

namespace ecs {

// Serves both new and reused entities. The component total must be set before the walk below,
// because NextComponent stops at it.
void Entity::Reactivate(ContextBase* context, uint32_t id, int creationIndex, int totalComponents) {
    _context = context;
    _id = id;
    _creationIndex = creationIndex;
    _enabled = true;
    _totalComponents = totalComponents;
    // Destroying removed every component, unless an observer of a removal added one back: that
    // one is dropped, so that the entity starts empty.
    if (_componentCount == 0) return;
    for (int index = NextComponent(0); index >= 0; index = NextComponent(index + 1)) {
        _context->DropComponent(_id, index);
        Mark(index, false);
    }
}

int Entity::NextComponent(int from) const {
    if (from >= _totalComponents) return -1;
    size_t word = size_t(from) / 64;
    // Masks off the bits below the start. From 70, word 1 loses its bits 0 to 5; if bit 9 is the
    // lowest one left, the result is 64 + 9 = 73.
    uint64_t bits = _present[word] & (~uint64_t(0) << (unsigned(from) % 64));
    const size_t words = (size_t(_totalComponents) + 63) / 64;
    // Counting trailing zeros is undefined for zero, so the loop leaves only with a non-zero word
    // or returns -1.
    while (bits == 0) {
        if (++word >= words) return -1;
        bits = _present[word];
    }
    return int(word * 64 + size_t(__builtin_ctzll(bits)));
}

void Entity::ThrowDisabled(const char* operation) const {
    // An entity that was never activated has no context, so the name falls back to a question
    // mark.
    throw EcsError(fmt::format("Cannot {} on a destroyed entity of context {} (entity {})",
                               operation, _context ? _context->info().name : "?", _creationIndex));
}

void Entity::ThrowMissing(int index, const char* operation) const {
    const auto& names = _context->info().componentNames;
    const std::string name =
        index >= 0 && size_t(index) < names.size() ? names[size_t(index)] : std::to_string(index);
    throw EcsError(fmt::format("Cannot {} {}: entity {} of context {} does not have it", operation,
                               name, _creationIndex, _context->info().name));
}

// GetComponent tests only for presence; the cause is sorted out here, with a destroyed entity
// reported before a missing component.
void Entity::ThrowCannotGet(int index) const {
    RequireEnabled("get a component");
    ThrowMissing(index, "get");
}

void Entity::ThrowPresent(int index, IComponent* component) {
    // The caller has already given the instance up, so it returns to the pool before the throw.
    // SetFlag passes null, as it has none to return.
    if (component) _context->ReturnComponent(index, component);
    const auto& names = _context->info().componentNames;
    throw EcsError(fmt::format("Cannot add {}: entity {} of context {} already has it",
                               names[size_t(index)], _creationIndex, _context->info().name));
}

// Each removal is told before the next is looked for, and the next is the lowest index above the
// last one that the entity has then.
void Entity::RemoveAllComponents() {
    const size_t words = (size_t(_totalComponents) + 63) / 64;
    for (size_t word = 0; word < words && _componentCount > 0; ++word) {
        for (uint64_t bits = _present[word]; bits != 0 && _componentCount > 0;) {
            const unsigned bit = unsigned(__builtin_ctzll(bits));
            RemoveComponent(int(word * 64 + bit));
            // What the observers left above the removed one, in this word.
            bits = bit == 63 ? 0 : _present[word] & (~uint64_t(0) << (bit + 1));
        }
    }
}

void Entity::GetComponentIndices(std::vector<int>& out) const {
    out.clear();
    for (int index = NextComponent(0); index >= 0; index = NextComponent(index + 1))
        out.push_back(index);
}

// The order matters: RemoveComponent demands an enabled entity, so the components go first, and
// the context then counts the holds that are left.
void Entity::Destroy() {
    RequireEnabled("destroy an entity");
    RemoveAllComponents();
    _enabled = false;
    _context->OnEntityDestroyed(*this);
    if (!_rare || _rare->destroySubscribers.empty()) return;
    // Copy first: subscribers unsubscribe themselves while being called.
    std::vector<DestroySubscription> subscribers = std::move(_rare->destroySubscribers);
    _rare->destroySubscribers.clear();
    // Runs over the local list, so unsubscribing during these calls finds nothing to erase and
    // does not stop a callback still to come.
    for (auto& subscriber : subscribers) subscriber.callback(*this);
}

int Entity::SubscribeDestroy(std::function<void(Entity&)> callback) {
    RequireEnabled("subscribe to the destruction of an entity");
    RareState& rare = Rare();
    // Numbering continues when the entity is reused, so a subscription id from an earlier life
    // cannot match a newer subscription.
    const int id = rare.nextSubscription++;
    rare.destroySubscribers.push_back({id, std::move(callback)});
    return id;
}

// An unknown or already spent id is ignored, and a destroyed entity is accepted.
void Entity::UnsubscribeDestroy(int subscription) {
    if (!_rare) return;
    std::vector<DestroySubscription>& subscribers = _rare->destroySubscribers;
    auto found = std::find_if(subscribers.begin(), subscribers.end(),
                              [subscription](const auto& s) { return s.id == subscription; });
    if (found != subscribers.end()) subscribers.erase(found);
}

void Entity::ThrowHeldTwice() const {
    throw EcsError(fmt::format("Entity {} of context {} is already held by this owner",
                               _creationIndex, _context ? _context->info().name : "?"));
}

void Entity::ThrowNotHeld() const {
    throw EcsError(fmt::format("Entity {} of context {} is not held by this owner", _creationIndex,
                               _context ? _context->info().name : "?"));
}

void Entity::OnLastRelease() {
    _context->OnEntityReleased(*this);
}

}  // namespace ecs
