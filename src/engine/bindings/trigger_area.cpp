/*
 * Reports bodies of one tag entering and leaving an area to the handlers on its object. Place adds
 * a trigger whose callback leads to Deliver, which finds the body's object and calls the handlers.
 * When the area moves, Unplace notes who was inside in _carried, Deliver swallows their fresh
 * enter, and Follow sends an exit for those not seen again.
 */
#include "engine/bindings/trigger_area.h"

#include <algorithm>

#include "engine/bindings/rigidbody.h"
#include "engine/bindings/world_bindings.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

void TriggerArea::Describe(Fields& fields) {
    ShapedMember::Describe(fields);
    fields.Text("tag", _tag);
}

void TriggerArea::tag(std::string tag) {
    _tag = std::move(tag);
    Changed();
}

std::vector<BodyId> TriggerArea::bodiesInside() const {
    if (_trigger.empty() || !bindings()) return {};
    return bindings()->physics().bodiesInside(_trigger);
}

void TriggerArea::Place(WorldBindings& bindings, const GroundPose& pose) {
    // Unplace raises the count as well: the first placement is 1, its removal makes 2 and the next
    // placement is 3, so a late event stamped 1 matches neither.
    const unsigned placement = ++_placement;
    // The area outlives none of its events: each finds it again through its object.
    const ObjectRef self(object());
    TriggerArea* area = this;
    TriggerCallback callback = [self, area, placement](const TriggerEvent& event) {
        if (self.get()) area->Deliver(event, placement);
    };
    const glm::vec2 centre = GroundPoint(pose, _centre);
    // Sizes scale as in the box and circle colliders, so an area and a collider with equal numbers
    // cover the same ground.
    if (_shape == AreaShape::Box) {
        _trigger = bindings.physics().AddTriggerBox(centre, _size * pose.scale * 0.5f, pose.yaw,
                                                    _tag, std::move(callback));
    } else {
        _trigger = bindings.physics().AddTriggerCircle(
            centre, _radius * std::max(pose.scale.x, pose.scale.y), _tag, std::move(callback));
    }
}

void TriggerArea::Unplace(WorldBindings& bindings) {
    // Moving keeps who was inside; deactivating forgets them.
    if (wanted()) {
        for (BodyId body : bindings.physics().bodiesInside(_trigger)) {
            // An area moved twice before a step may find a body already noted; listing it once
            // keeps it to one exit.
            if (std::find(_carried.begin(), _carried.end(), body) == _carried.end())
                _carried.push_back(body);
        }
        if (!_carried.empty()) Following(true);
    } else {
        _carried.clear();
    }
    // Raised before the removal, so an event of the old trigger arriving during or after it is
    // dropped by Deliver.
    ++_placement;
    bindings.physics().Remove(_trigger);
    _trigger = TriggerId();
}

// The visit that sends the exits leaves _carried empty, and the next visit stops the asking.
void TriggerArea::Follow(WorldBindings& bindings) {
    // After a step in its new place the area has seen everyone still inside; the rest left.
    if (_carried.empty()) Following(false);
    // A frame without a physics step proves nothing about who left, so the list waits for a later
    // one.
    if (_carried.empty() || bindings.lastPhysicsSteps() == 0 || _trigger.empty()) return;
    // Deliver searches and erases from _carried, so the loop walks a list of its own.
    const std::vector<BodyId> left = std::move(_carried);
    _carried.clear();
    for (BodyId body : left) Deliver(TriggerEvent{_trigger, body, false}, _placement);
}

void TriggerArea::Deliver(const TriggerEvent& event, unsigned placement) {
    if (placement != _placement || !bindings()) return;
    const auto carried = std::find(_carried.begin(), _carried.end(), event.body);
    if (carried != _carried.end()) {
        // Erased for an exit too, which is still passed on, so that Follow does not send a second
        // one.
        _carried.erase(carried);
        if (event.entered) return;  // was inside before the move, and still is
    }
    Rigidbody* rigidbody = FindRigidbody(*bindings(), event.body);
    SceneObject* other = nullptr;
    if (rigidbody && !rigidbody->object().destroyed()) other = &rigidbody->object();
    GatherHandlers();
    // Handlers added by a handler wait for the next event; gathering again only appends.
    const std::size_t count = _handlers.size();
    // An index, unlike an iterator, stays usable if the vector is refilled meanwhile.
    for (std::size_t i = 0; i < count; ++i) {
        TriggerHandler* handler = _handlers[i];
        if (event.entered)
            handler->OnTriggerEnter(*this, other);
        else
            handler->OnTriggerExit(*this, other);
    }
}

void TriggerArea::GatherHandlers() {
    const auto& behaviours = object().behaviours();
    // The count stands in for the list: 3 gathered and 3 present means no scan, while a fourth
    // brings a full one. This relies on behaviours never being removed or swapped. The starting
    // SIZE_MAX makes the first call scan.
    if (_handlersFor == behaviours.size()) return;
    _handlersFor = behaviours.size();
    _handlers.clear();
    for (const auto& behaviour : behaviours) {
        // TriggerHandler is no Behaviour, so this casts across to a second base; behaviours
        // without it give null and are passed over.
        if (auto* handler = dynamic_cast<TriggerHandler*>(behaviour.get()))
            _handlers.push_back(handler);
    }
}

}  // namespace engine
