#include "engine/bindings/world_bindings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/animation/animation_library.h"
#include "engine/bindings/camera_view.h"
#include "engine/bindings/fixed_step.h"
#include "engine/bindings/light_settings.h"
#include "engine/bindings/model_library.h"
#include "engine/bindings/rigidbody.h"
#include "engine/bindings/world_graphic.h"
#include "engine/bindings/world_member.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The scenes bound now. A run binds one; tests may bind a few side by side.
std::vector<WorldBindings*>& Bound() {
    static std::vector<WorldBindings*> bound;
    return bound;
}

// After a stall the world catches up at most this many steps; the rest of the time is dropped,
// so a slow frame slows the game instead of freezing it.
constexpr int kMaxStepsPerFrame = 8;

}  // namespace

WorldBindings::WorldBindings(Scene& scene, Assets& assets, PhysicsWorld& physics,
                             NavigationWorld& navigation)
    : _scene(scene),
      _assets(assets),
      _physics(physics),
      _navigation(navigation),
      _models(std::make_unique<ModelLibrary>(assets, _meshes)),
      _animations(std::make_unique<AnimationLibrary>(assets)) {
    if (Of(scene)) throw std::logic_error("the scene is bound to worlds already");
    Bound().push_back(this);
    scene.Watch(*this);
    // What the scene enabled before it was bound.
    for (SceneObject* object : scene.HierarchyOrder(true)) {
        for (const auto& behaviour : object->behaviours()) {
            if (behaviour->enabled()) Enabled(*behaviour);
        }
    }
}

WorldBindings::~WorldBindings() {
    _scene.Unwatch(*this);
    for (const auto& [behaviour, graphic] : _graphics.items) _drawn.Leave(*graphic);
    for (WorldMember* member : _members) member->_bindings = nullptr;
    std::vector<WorldBindings*>& bound = Bound();
    bound.erase(std::find(bound.begin(), bound.end(), this));
}

WorldBindings* WorldBindings::Of(const Scene& scene) {
    for (WorldBindings* bindings : Bound()) {
        if (&bindings->_scene == &scene) return bindings;
    }
    return nullptr;
}

WorldBindings& WorldBindings::Require(const Scene& scene, const char* who) {
    WorldBindings* bindings = Of(scene);
    if (!bindings)
        throw std::logic_error(std::string(who) +
                               " needs its scene bound to worlds (engine::WorldBindings)");
    return *bindings;
}

void WorldBindings::Join(WorldMember& member) {
    member._bindings = this;
    member._order = _joined++;
    _members.push_back(&member);
}

void WorldBindings::Leave(WorldMember& member) {
    if (member._told) {
        member._told = false;
        _told.erase(std::find(_told.begin(), _told.end(), &member));
    }
    Following(member, false);
    member._following = false;
    member._bindings = nullptr;
    if (auto* rigidbody = dynamic_cast<Rigidbody*>(&member)) {
        const auto named = _rigidbodies.find(rigidbody->lastBody());
        if (named != _rigidbodies.end() && named->second == rigidbody) _rigidbodies.erase(named);
    }
    _members.erase(std::find(_members.begin(), _members.end(), &member));
}

void WorldBindings::Named(Rigidbody& rigidbody, BodyId before, BodyId body) {
    const auto named = _rigidbodies.find(before);
    if (named != _rigidbodies.end() && named->second == &rigidbody) _rigidbodies.erase(named);
    _rigidbodies.emplace(body, &rigidbody);
}

Rigidbody* WorldBindings::rigidbody(BodyId body) const {
    const auto named = _rigidbodies.find(body);
    return named == _rigidbodies.end() ? nullptr : named->second;
}

bool WorldBindings::Before(const WorldMember* a, const WorldMember* b) {
    return a->_order < b->_order;
}

void WorldBindings::Following(WorldMember& member, bool on) {
    const auto at = std::lower_bound(_following.begin(), _following.end(), &member, Before);
    const bool there = at != _following.end() && *at == &member;
    if (on && !there) _following.insert(at, &member);
    if (!on && there) _following.erase(at);
}

void WorldBindings::Sync() {
    // In the order the members woke, as a walk through every member would reach them; a member
    // that its Sync tells again (a driven walker) waits for the next one.
    _visiting.swap(_told);
    _told.clear();
    std::sort(_visiting.begin(), _visiting.end(), Before);
    for (WorldMember* member : _visiting) member->_told = false;
    for (WorldMember* member : _visiting) member->Sync(*this);
}

void WorldBindings::Follow() {
    // A member's Follow may stop its asking (an area that let its last body go).
    _visiting.assign(_following.begin(), _following.end());
    for (WorldMember* member : _visiting) {
        if (member->_bindings == this) member->Follow(*this);
    }
}

void WorldBindings::Step(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds))
        throw std::invalid_argument("the worlds step by a finite, non-negative time");
    _lastSeconds = seconds;
    Sync();
    RunPhysics(seconds);
    if (seconds > 0.0f) _navigation.Step(seconds);
    Follow();
}

void WorldBindings::RunPhysics(float seconds) {
    const double step = _physics.stepSeconds();
    _accumulator += seconds;
    int steps = 0;
    while (_accumulator >= step && steps < kMaxStepsPerFrame) {
        _accumulator -= step;
        ++steps;
    }
    if (_accumulator >= step) _accumulator = std::fmod(_accumulator, step);
    _lastPhysicsSteps = steps;
    if (steps == 0) return;

    _fixedStep.clear();
    for (const auto& [behaviour, handler] : Sorted(_handlers))
        _fixedStep.push_back({behaviour->object().id(), handler});
    for (int i = 0; i < steps; ++i) {
        for (const FixedStepEntry& entry : _fixedStep) {
            // A handler may deactivate or destroy objects, its own included.
            const SceneObject* object = _scene.Get(entry.object);
            if (object && object->activeInHierarchy()) entry.handler->FixedStep(float(step));
        }
        // One step at a time, so the handlers come between steps. The world's own accumulator
        // is left at zero by each call, so its drawn pose is the pose before the last step.
        _physics.Advance(step);
    }
}

namespace {

template <class T>
T* Keep(std::vector<std::pair<Behaviour*, T*>>& items, Behaviour& behaviour) {
    T* item = dynamic_cast<T*>(&behaviour);
    if (item) items.emplace_back(&behaviour, item);
    return item;
}

template <class T>
T* Drop(std::vector<std::pair<Behaviour*, T*>>& items, std::size_t& inOrder, Behaviour& behaviour) {
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (item->first == &behaviour) {
            if (std::size_t(item - items.begin()) < inOrder) --inOrder;
            T* dropped = item->second;
            items.erase(item);
            return dropped;
        }
    }
    return nullptr;
}

}  // namespace

void WorldBindings::Enabled(Behaviour& behaviour) {
    // Once each time a behaviour is enabled, never while a frame walks the lists.
    Keep(_handlers.items, behaviour);
    if (WorldGraphic* graphic = Keep(_graphics.items, behaviour)) _drawn.Join(*graphic);
    Keep(_cameras.items, behaviour);
    Keep(_lights.items, behaviour);
}

void WorldBindings::Disabled(Behaviour& behaviour) {
    Drop(_handlers.items, _handlers.inOrder, behaviour);
    if (WorldGraphic* graphic = Drop(_graphics.items, _graphics.inOrder, behaviour))
        _drawn.Leave(*graphic);
    Drop(_cameras.items, _cameras.inOrder, behaviour);
    Drop(_lights.items, _lights.inOrder, behaviour);
}

template <class T>
const std::vector<std::pair<Behaviour*, T*>>& WorldBindings::Sorted(Kept<T>& kept) {
    const uint64_t rankVersion = _scene.rankVersion();
    if (kept.rankVersion != rankVersion) kept.inOrder = 0;  // a move may have changed the order
    kept.rankVersion = rankVersion;
    auto& items = kept.items;
    if (kept.inOrder == items.size()) return items;
    // In hierarchy order, then in the order of the behaviours on one object.
    const auto place = [this](const std::pair<Behaviour*, T*>& item) {
        const SceneObject& object = item.first->object();
        const auto& behaviours = object.behaviours();
        std::size_t index = 0;
        while (behaviours[index].get() != item.first) ++index;
        return std::pair(_scene.HierarchyRank(object), index);
    };
    const auto before = [&](const auto& a, const auto& b) { return place(a) < place(b); };
    const auto joined = items.begin() + std::ptrdiff_t(kept.inOrder);
    std::sort(joined, items.end(), before);
    // The few that joined are put in their places one by one; after a move, the whole list is
    // sorted at once.
    if (kept.inOrder > 0) {
        for (auto next = joined; next != items.end(); ++next) {
            const auto at = std::upper_bound(items.begin(), next, *next, before);
            std::rotate(at, next, next + 1);
        }
    }
    kept.inOrder = items.size();
    return items;
}

const std::vector<std::pair<Behaviour*, WorldGraphic*>>& WorldBindings::graphics() {
    return Sorted(_graphics);
}

WorldDrawList& WorldBindings::drawn() {
    _drawn.Update(Sorted(_graphics), _scene.rankVersion());
    return _drawn.list();
}

const CameraView* WorldBindings::camera() {
    const auto& cameras = Sorted(_cameras);
    return cameras.empty() ? nullptr : cameras.front().second;
}

const LightSettings* WorldBindings::light() {
    const auto& lights = Sorted(_lights);
    return lights.empty() ? nullptr : lights.front().second;
}

float WorldBindings::interpolation() const {
    return float(_accumulator / _physics.stepSeconds());
}

}  // namespace engine
