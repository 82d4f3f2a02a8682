#pragma once
// An area of the ground that notices bodies of one tag coming and going: a purchase pad that
// sees the player step on, a door that sees a client leave. It stands where its object does
// while the object is active in the hierarchy.
//
// Enter and exit reach every TriggerHandler on the area's object, from inside the physics step
// of the frame (after the behaviours' Update), once the step is done. `other` is the object of
// the body's Rigidbody, or null when the body has none or its object was destroyed. An area
// that moves is placed anew without telling anyone: bodies still inside stay inside, and
// those it left behind get their exit after the next step. An area that is deactivated or
// destroyed says nothing more; bodies inside it when it comes back enter again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/bindings/world_member.h"
#include "engine/physics/physics_world.h"

namespace engine {

class SceneObject;
class TriggerArea;

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter(TriggerArea& /*area*/, SceneObject* /*other*/) {}
    virtual void OnTriggerExit(TriggerArea& /*area*/, SceneObject* /*other*/) {}
};

class TriggerArea final : public ShapedMember {
public:
    void Describe(Fields& fields) override;

    // The tag of the bodies it watches: "player" by default. Takes effect when placed anew.
    const std::string& tag() const { return _tag; }
    void tag(std::string tag);

    // The trigger in the world, or an empty handle while it is not placed.
    TriggerId trigger() const { return _trigger; }
    // Bodies of the watched tag inside it now, in handle order.
    std::vector<BodyId> bodiesInside() const;

private:
    void Place(WorldBindings& bindings, const GroundPose& pose) override;
    void Unplace(WorldBindings& bindings) override;
    void Follow(WorldBindings& bindings) override;
    void Deliver(const TriggerEvent& event, unsigned placement);
    void GatherHandlers();

    std::string _tag = "player";

    TriggerId _trigger;
    unsigned _placement = 0;       // counts placements, so a removed trigger's events are dropped
    std::vector<BodyId> _carried;  // inside when it was last moved, not yet seen again
    // The object's handlers, gathered again when it gains behaviours (it never loses one).
    std::vector<TriggerHandler*> _handlers;
    std::size_t _handlersFor = SIZE_MAX;
};

}  // namespace engine
