#pragma once
// The base of everything attached to a scene object. An object owns its behaviours; they live
// exactly as long as it does, so a behaviour may keep plain pointers to others on its object.
//
// Life: Awake right after the object and its whole hierarchy were created and their fields
// read (scene load, instantiation, or AddBehaviour from code); OnEnable right after Awake when
// the object is active in the hierarchy, and again each time it becomes active after it was
// not; OnDisable each time it stops being active in the hierarchy (deactivated itself or by a
// parent, moved under an inactive parent, or destroyed); Start before its first Update; Update
// every frame while the object is active in the hierarchy, in hierarchy order; OnDestroy when
// the object is freed at the end of the frame it was destroyed in. Every OnEnable is followed
// by one OnDisable before the next OnEnable or OnDestroy.
//
// A behaviour that does not override Update leaves the scene's update list after its first
// Update: the base one tells the scene that there is nothing to call. One whose Update has
// nothing to do for a while (a burst with no piece in flight) rests from inside it: the frames
// pass over it until it resumes, which it does when it is given work again.

#include <cstdint>

#include "engine/assets/fields.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class Behaviour : public Describable {
public:
    Behaviour() = default;
    ~Behaviour() override = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float seconds);
    virtual void OnDestroy() {}
    // Authored fields; a derived class calls its base's Describe first.
    void Describe(Fields& /*fields*/) override {}

    // Throw std::logic_error before the behaviour is attached to an object.
    SceneObject& object() const;
    Transform& transform() const;
    Scene& scene() const;

    bool awake() const { return _awake; }
    bool started() const { return _started; }
    // Between OnEnable and OnDisable.
    bool enabled() const { return _enabled; }

protected:
    // Rest, from the behaviour's own Update: the updates after are not called, as if each was
    // called and did nothing, until Resume. Resume has it called again from where the frame
    // stands, so it is updated later in this frame when its place in the order is still to
    // come, as it would have been had it never rested. Deactivating its object ends the rest.
    void Rest();
    void Resume();

private:
    friend class SceneObject;
    friend class Scene;
    friend class SceneBuilder;

    SceneObject* _object = nullptr;
    bool _awake = false;
    bool _started = false;
    bool _enabled = false;
    bool _updates = true;   // cleared by the base Update
    bool _listed = false;   // on the scene's update list or waiting to join it
    bool _resting = false;  // on the update list, passed over (Rest)
    uint32_t _index = 0;    // its place among its object's behaviours
};

}  // namespace engine
