#pragma once
// What ties a scene to the worlds beside it: the assets its models and animations come from,
// the meshes they are baked into, and the physics and navigation worlds that its colliders,
// bodies, triggers, floors, obstacles and walkers live in. Whoever runs the game makes one for
// its scene and keeps the scene, the assets and both worlds alive while it exists; the
// behaviours find it through their scene (WorldBindings::Of).
//
// A frame, after the scene's Update:
//   1. Sync: every member told since the last Sync (its object moved, was enabled or disabled,
//      or its settings changed; see WorldMember) puts itself into its world or takes itself
//      out, as its object is active in the hierarchy or not (destroyed counts as inactive), and
//      moves there when its object was moved, so bought equipment appears in physics and
//      navigation at once. Members not told are not visited: a gym standing still costs
//      nothing here.
//   2. Physics: for each fixed step that the frame's time holds, every FixedStepHandler on an
//      active object gets FixedStep(step) (in hierarchy order), then the world steps and
//      delivers that step's trigger events to the TriggerHandlers of each area's object. The
//      bindings watch their scene: a handler joins their list as it is enabled and leaves as
//      it is disabled, and the list sorts itself again when it or the hierarchy changed.
//   3. Navigation: bakes a few changed tiles and moves the walkers by the frame's time.
//   4. Follow: bodies' objects move to the bodies' drawn poses, walkers' objects to the walkers.
//      Only the members in the worlds are visited (the bodies and walkers, and areas that moved
//      with bodies inside), each asking to be while it is there.
// The same calls in the same order give the same run: nothing here reads a clock or iterates
// an unordered container, and members are visited in the order they woke, as if every member
// were visited and those with nothing to do did nothing.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/bindings/kept_draw_list.h"
#include "engine/models/mesh_cache.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object_id.h"
#include "engine/scene/scene.h"

namespace engine {

class AnimationLibrary;
class Assets;
class CameraView;
class FixedStepHandler;
class LightSettings;
class ModelLibrary;
class NavigationWorld;
class PhysicsWorld;
class Rigidbody;
class WorldGraphic;
class WorldMember;

class WorldBindings : private SceneWatcher {
public:
    // Binds `scene`; a scene has one binding at a time (std::logic_error for a second).
    WorldBindings(Scene& scene, Assets& assets, PhysicsWorld& physics, NavigationWorld& navigation);
    // Unbinds. Members still in the worlds are left there: clear the scene first.
    ~WorldBindings() override;
    WorldBindings(const WorldBindings&) = delete;
    WorldBindings& operator=(const WorldBindings&) = delete;

    // The binding of `scene`, or null.
    static WorldBindings* Of(const Scene& scene);
    // The same, or std::logic_error naming `who` when the scene has none.
    static WorldBindings& Require(const Scene& scene, const char* who);

    // One frame's steps 1 to 4 above, for `seconds` of game time (finite, not negative).
    void Step(float seconds);
    // Step 1 alone: after loading, so that the first frame already stands in the worlds.
    void Sync();
    // Step 4 alone.
    void Follow();

    Scene& scene() const { return _scene; }
    Assets& assets() const { return _assets; }
    PhysicsWorld& physics() const { return _physics; }
    NavigationWorld& navigation() const { return _navigation; }
    MeshCache& meshes() { return _meshes; }
    ModelLibrary& models() { return *_models; }
    AnimationLibrary& animations() { return *_animations; }

    // Every member, in the order they woke.
    const std::vector<WorldMember*>& members() const { return _members; }
    // The members told since the last Sync, in the order they were told; and those that Follow
    // visits, in the order they woke.
    const std::vector<WorldMember*>& told() const { return _told; }
    const std::vector<WorldMember*>& following() const { return _following; }
    // The member rigidbody whose body this is (now or most recently), or null.
    Rigidbody* rigidbody(BodyId body) const;

    // What the world's drawing reads: the enabled world graphics in hierarchy order (and in
    // their order on one object), and the first enabled camera and light, or null.
    const std::vector<std::pair<Behaviour*, WorldGraphic*>>& graphics();
    const CameraView* camera();
    const LightSettings* light();
    // The kept draw list of the enabled graphics, brought up to date (see KeptDrawList); its
    // camera, light and mesh cache are left to the caller (KeptWorldDrawList sets them).
    WorldDrawList& drawn();
    const KeptDrawList& keptDraw() const { return _drawn; }

    // The game time that the last Step covered, in seconds.
    float lastStepSeconds() const { return _lastSeconds; }
    // Physics steps run by the last Step.
    int lastPhysicsSteps() const { return _lastPhysicsSteps; }
    // How far the frame's time is into the next physics step, from 0 to 1: bodies are drawn
    // that far from the pose before the last step towards the pose after it.
    float interpolation() const;

private:
    friend class WorldMember;
    friend class Rigidbody;
    void Join(WorldMember& member);
    void Leave(WorldMember& member);
    void Following(WorldMember& member, bool on);
    static bool Before(const WorldMember* a, const WorldMember* b);
    // A rigidbody's new body replaces the one it had.
    void Named(Rigidbody& rigidbody, BodyId before, BodyId body);
    void RunPhysics(float seconds);
    void Enabled(Behaviour& behaviour) override;
    void Disabled(Behaviour& behaviour) override;

    Scene& _scene;
    Assets& _assets;
    PhysicsWorld& _physics;
    NavigationWorld& _navigation;
    MeshCache _meshes;
    std::unique_ptr<ModelLibrary> _models;
    std::unique_ptr<AnimationLibrary> _animations;
    std::vector<WorldMember*> _members;         // in the order they woke
    std::vector<WorldMember*> _told;            // since the last Sync
    std::vector<WorldMember*> _following;       // in the order they woke
    std::vector<WorldMember*> _visiting;        // the members that Sync or Follow walks, reused
    uint64_t _joined = 0;                       // members joined so far
    std::map<BodyId, Rigidbody*> _rigidbodies;  // by their latest body, while they are members
    // Enabled behaviours that do one thing, each beside the interface that does it: they join
    // as they are enabled and leave as they are disabled, and are sorted into hierarchy order
    // when asked for after a change to them or to the hierarchy.
    template <class T>
    struct Kept {
        std::vector<std::pair<Behaviour*, T*>> items;
        // How many items at the front are in hierarchy order, as of `rankVersion`: those that
        // joined since wait behind them to be put in their places.
        std::size_t inOrder = 0;
        uint64_t rankVersion = 0;
    };
    template <class T>
    const std::vector<std::pair<Behaviour*, T*>>& Sorted(Kept<T>& kept);

    Kept<FixedStepHandler> _handlers;
    Kept<WorldGraphic> _graphics;
    KeptDrawList _drawn;
    Kept<const CameraView> _cameras;
    Kept<const LightSettings> _lights;
    // The fixed-step handlers of a frame, copied as it begins to step.
    struct FixedStepEntry {
        ObjectId object;
        FixedStepHandler* handler;
    };
    std::vector<FixedStepEntry> _fixedStep;
    double _accumulator = 0.0;  // seconds of game time not yet stepped
    int _lastPhysicsSteps = 0;
    float _lastSeconds = 0.0f;
};

}  // namespace engine
