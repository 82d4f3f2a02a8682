#include "engine/bindings/world_bindings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/animation/animation_library.h"
#include "engine/bindings/fixed_step.h"
#include "engine/bindings/model_library.h"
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
    _members.push_back(&member);
}

void WorldBindings::Leave(WorldMember& member) {
    member._bindings = nullptr;
    _members.erase(std::find(_members.begin(), _members.end(), &member));
}

void WorldBindings::Sync() {
    // A member's Sync never wakes or destroys others, but copy anyway: it is cheap.
    _visiting.assign(_members.begin(), _members.end());
    for (WorldMember* member : _visiting) member->Sync(*this);
}

void WorldBindings::Follow() {
    _visiting.assign(_members.begin(), _members.end());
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

    const uint64_t rankVersion = _scene.rankVersion();
    if (!_handlersSorted || _handlersRank != rankVersion) {
        _handlersSorted = true;
        _handlersRank = rankVersion;
        // In hierarchy order, and in the object's order among handlers on one object.
        const auto place = [this](const Handler& entry) {
            const SceneObject& object = entry.behaviour->object();
            const auto& behaviours = object.behaviours();
            std::size_t index = 0;
            while (behaviours[index].get() != entry.behaviour) ++index;
            return std::pair(_scene.HierarchyRank(object), index);
        };
        std::sort(_handlers.begin(), _handlers.end(),
                  [&](const Handler& a, const Handler& b) { return place(a) < place(b); });
    }
    _fixedStep.clear();
    for (const Handler& entry : _handlers)
        _fixedStep.push_back({entry.behaviour->object().id(), entry.handler});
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

void WorldBindings::Enabled(Behaviour& behaviour) {
    // Once for each time a behaviour is enabled, never while stepping.
    if (auto* handler = dynamic_cast<FixedStepHandler*>(&behaviour)) {
        _handlers.push_back({&behaviour, handler});
        _handlersSorted = false;
    }
}

void WorldBindings::Disabled(Behaviour& behaviour) {
    for (auto entry = _handlers.begin(); entry != _handlers.end(); ++entry) {
        if (entry->behaviour == &behaviour) {
            _handlers.erase(entry);
            return;
        }
    }
}

float WorldBindings::interpolation() const {
    return float(_accumulator / _physics.stepSeconds());
}

}  // namespace engine
