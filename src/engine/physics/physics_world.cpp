/*
 * Runs a Box2D world in fixed steps and identifies its contents by slot ids instead of Box2D
 * pointers. Adding something creates a Box2D body and a record, then a fixture carrying the
 * record's kind and slot index, by which a contact finds its way back to the record. Advance banks
 * time, takes whole steps and, after each, delivers the trigger events that the contact callbacks
 * queued, so user code runs while Box2D is not stepping. Poses are copied out around each step,
 * and the draw methods blend the last two. Removal destroys the Box2D body before its record,
 * because ending contacts still looks the record up.
 */
#include "engine/physics/physics_world.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include <box2d/box2d.h>

namespace engine {
namespace {

// Solver iterations per step: Box2D's own recommendation, plenty for a few people and balls.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D cannot hold shapes smaller than its contact slop (half a centimetre).
constexpr float kSmallest = 0.005f;
constexpr float kFullTurn = 6.28318530718f;  // radians

// A fixture's user data says what owns it: the kind in the top four bits, the slot index below.
// A pointer is 64 bits on the desktop and 32 in a browser, so the split follows its width.
enum class Owner : uintptr_t { None = 0, Shape = 1, Body = 2, Trigger = 3 };
// The shift is 60 where pointers have 64 bits and 28 where they have 32. In the narrow case the
// slot indices go up to 268435455.
constexpr int kOwnerShift = int(sizeof(uintptr_t)) * 8 - 4;
constexpr uintptr_t kIndexMask = (uintptr_t(1) << kOwnerShift) - 1;

uintptr_t OwnerData(Owner owner, uint32_t index) {
    // An index above the mask would spill into the owner bits and turn one kind of thing into
    // another. A 32-bit index can only reach that limit where pointers are 32 bits wide.
    if (uintptr_t(index) > kIndexMask) throw std::length_error("too many physics slots");
    return (static_cast<uintptr_t>(owner) << kOwnerShift) | index;
}
Owner OwnerOf(b2Fixture* fixture) {
    // The value is unsigned, so the shift fills with zeros and leaves just the kind. A fixture
    // whose user data was never set reads as None.
    return static_cast<Owner>(fixture->GetUserData().pointer >> kOwnerShift);
}
uint32_t IndexOf(b2Fixture* fixture) {
    return static_cast<uint32_t>(fixture->GetUserData().pointer & kIndexMask);
}

b2Vec2 ToBox2d(glm::vec2 p) {
    return b2Vec2(p.x, p.y);
}
glm::vec2 FromBox2d(const b2Vec2& p) {
    return glm::vec2(p.x, p.y);
}
// Box2D turns counter-clockwise in its (x, y), which is our (x, z); our yaw turns +X toward -Z.
float ToBox2dAngle(float yaw) {
    return -yaw;
}

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void CheckPoint(glm::vec2 p, const char* what) {
    if (!Finite(p)) throw WorldError(std::string(what) + " is not finite");
}
void CheckSize(float size, const char* what) {
    // Written as a negated comparison so that NaN, which fails any comparison, is rejected too;
    // infinity passes it and needs the second test.
    if (!(size >= kSmallest) || !std::isfinite(size)) {
        throw WorldError(std::string(what) + " must be finite and at least half a centimetre");
    }
}

}  // namespace

struct PhysicsWorld::World : public b2ContactListener {
    struct ShapeRecord {
        b2Body* body = nullptr;
    };
    struct BodyRecord {
        b2Body* body = nullptr;
        std::string tag;
        glm::vec2 previous{0.0f}, current{0.0f};
        float previousYaw = 0.0f, currentYaw = 0.0f;
        bool settled = false;  // asleep with both poses alike when the step began
    };
    struct TriggerRecord {
        b2Body* body = nullptr;
        std::string tag;
        std::shared_ptr<TriggerCallback> callback;
        std::map<BodyId, int> inside;  // contacts per body; one fixture each, so 0 or 1
    };
    struct Pending {
        TriggerEvent event;
        std::shared_ptr<TriggerCallback> callback;  // outlives a removed trigger
    };

    // No gravity: Box2D's plane is the ground seen from above, so nothing in it falls.
    b2World world{b2Vec2(0.0f, 0.0f)};
    SlotPool<ShapeId, ShapeRecord> shapes;
    SlotPool<BodyId, BodyRecord> bodies;
    SlotPool<TriggerId, TriggerRecord> triggers;
    std::vector<Pending> pending;
    double step = 1.0 / 60.0;
    int maxSteps = 8;
    double accumulator = 0.0;
    uint64_t steps = 0;
    bool delivering = false;

    // Box2D keeps this raw pointer, so a World must stay at one address; PhysicsWorld holds it
    // through a unique_ptr.
    World() { world.SetContactListener(this); }
    // The pools are declared after the Box2D world and so are destroyed before it. Detaching first
    // means no contact callback can reach them once they are gone.
    ~World() override { world.SetContactListener(nullptr); }

    // Box2D calls these inside Step and inside DestroyBody: only queue here.
    void BeginContact(b2Contact* contact) override { Touch(contact, +1); }
    void EndContact(b2Contact* contact) override { Touch(contact, -1); }

    // Turns a contact's start or end into an entry or exit. It runs while Box2D is locked or
    // destroying a body, so it changes nothing but the trigger's own count and the queue.
    void Touch(b2Contact* contact, int change) {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // Box2D gives the two fixtures in no useful order. After the swap a trigger and body pair
        // has the trigger in a; two bodies, or a body and a shape, fail the next test.
        if (OwnerOf(a) == Owner::Body) std::swap(a, b);
        if (OwnerOf(a) != Owner::Trigger || OwnerOf(b) != Owner::Body) return;
        const TriggerId triggerId = triggers.HandleAt(IndexOf(a));
        const BodyId bodyId = bodies.HandleAt(IndexOf(b));
        TriggerRecord* trigger = triggers.Find(triggerId);
        const BodyRecord* body = bodies.Find(bodyId);
        // The sensor overlaps bodies of any tag, so the filter is here. It needs the body's
        // record, which is why Remove keeps that record until the contacts have ended.
        if (!trigger || !body || body->tag != trigger->tag) return;
        // Only the change from no contact to one, and from one to none, queues an event. An end
        // without a recorded start is ignored, so a body's entries and exits alternate.
        const auto found = trigger->inside.find(bodyId);
        if (change > 0) {
            if (found == trigger->inside.end()) {
                trigger->inside[bodyId] = 1;
                Queue(*trigger, triggerId, bodyId, true);
            } else {
                ++found->second;
            }
        } else if (found != trigger->inside.end() && --found->second == 0) {
            trigger->inside.erase(found);
            Queue(*trigger, triggerId, bodyId, false);
        }
    }

    void Queue(const TriggerRecord& trigger, TriggerId triggerId, BodyId bodyId, bool entered) {
        pending.push_back(Pending{TriggerEvent{triggerId, bodyId, entered}, trigger.callback});
    }

    // Callbacks may add and remove things, which can queue more events: deliver until quiet.
    void Deliver() {
        delivering = true;
        while (!pending.empty()) {
            std::vector<Pending> batch;
            // Taking the whole batch first keeps the loop valid: a callback that removes a body
            // appends to pending, which could reallocate it. The outer loop then picks up the new
            // events.
            batch.swap(pending);
            for (const Pending& p : batch) {
                if (*p.callback) (*p.callback)(p.event);
            }
        }
        delivering = false;
    }

    // Shifts the current pose into the previous one, steps, and reads the new pose back, so that
    // drawing has two poses to blend.
    void StepOnce() {
        // A body asleep before and after the step has not moved; once its two poses agree it
        // needs nothing copied or read.
        bodies.ForEach([](BodyId, BodyRecord& body) {
            // Being asleep is not enough. A body that fell asleep in the last step still has two
            // different poses; it needs one more copy to make them equal, or it would be drawn
            // moving between them for ever.
            body.settled = !body.body->IsAwake() && body.previous == body.current &&
                           body.previousYaw == body.currentYaw;
            if (body.settled) return;
            body.previous = body.current;
            body.previousYaw = body.currentYaw;
        });
        world.Step(static_cast<float>(step), kVelocityIterations, kPositionIterations);
        bodies.ForEach([](BodyId, BodyRecord& body) {
            // Another body can wake a settled one during the step, so sleep is tested again before
            // the read is skipped. Its previous pose needs no copy, as it already equalled the
            // current one.
            if (body.settled && !body.body->IsAwake()) return;
            body.current = FromBox2d(body.body->GetPosition());
            // The sign flips back, undoing ToBox2dAngle.
            body.currentYaw = -body.body->GetAngle();
        });
        ++steps;
    }

    // Both checks come before CreateBody, so a bad centre or yaw throws without leaving a body
    // behind.
    b2Body* AddStatic(glm::vec2 centre, float yaw) {
        CheckPoint(centre, "a shape's centre");
        if (!std::isfinite(yaw)) throw WorldError("a shape's yaw is not finite");
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToBox2d(centre);
        def.angle = ToBox2dAngle(yaw);
        return world.CreateBody(&def);
    }

    void AddFixture(b2Body* body, const b2Shape& shape, Owner owner, uint32_t index, bool sensor) {
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = sensor;
        // Box2D combines two frictions as the square root of their product, so zero here lets
        // bodies slide along shapes whatever friction they have themselves.
        def.friction = 0.0f;
        def.userData.pointer = OwnerData(owner, index);
        // Box2D clones the shape, so callers can pass one from their stack.
        body->CreateFixture(&def);
    }

    ShapeId AddShape(b2Body* body) { return shapes.Add(ShapeRecord{body}); }

    TriggerId AddTrigger(b2Body* body, const b2Shape& shape, const std::string& tag,
                         TriggerCallback callback) {
        // The record is added first because the fixture must carry its slot index.
        const TriggerId id = triggers.Add(
            TriggerRecord{body, tag, std::make_shared<TriggerCallback>(std::move(callback)), {}});
        // As a sensor, the fixture reports overlaps but pushes nothing away.
        AddFixture(body, shape, Owner::Trigger, id.index, true);
        return id;
    }
};

PhysicsWorld::PhysicsWorld(float stepSeconds, int maxStepsPerAdvance)
    : _world(std::make_unique<World>()) {
    if (!(stepSeconds > 0.0f) || !std::isfinite(stepSeconds)) {
        throw WorldError("the physics step must be a positive number of seconds");
    }
    if (maxStepsPerAdvance < 1) throw WorldError("the physics world must take at least one step");
    _world->step = stepSeconds;
    _world->maxSteps = maxStepsPerAdvance;
}

// Defined here, where World is a complete type, because the unique_ptr must be able to delete it.
PhysicsWorld::~PhysicsWorld() = default;

ShapeId PhysicsWorld::AddBox(glm::vec2 centre, glm::vec2 halfSize, float yaw) {
    // The sizes are checked before anything is created. SetAsBox takes half sizes too, so they
    // pass through unchanged.
    CheckSize(halfSize.x, "a box's half width");
    CheckSize(halfSize.y, "a box's half depth");
    b2Body* body = _world->AddStatic(centre, yaw);
    b2PolygonShape box;
    box.SetAsBox(halfSize.x, halfSize.y);
    const ShapeId id = _world->AddShape(body);
    _world->AddFixture(body, box, Owner::Shape, id.index, false);
    return id;
}

ShapeId PhysicsWorld::AddCircle(glm::vec2 centre, float radius) {
    CheckSize(radius, "a circle's radius");
    b2Body* body = _world->AddStatic(centre, 0.0f);
    b2CircleShape circle;
    circle.m_radius = radius;
    const ShapeId id = _world->AddShape(body);
    _world->AddFixture(body, circle, Owner::Shape, id.index, false);
    return id;
}

ShapeId PhysicsWorld::AddWall(const std::vector<glm::vec2>& points, bool loop) {
    if (points.size() < 2) throw WorldError("a wall needs at least two points");
    for (glm::vec2 p : points) CheckPoint(p, "a wall's point");
    // Four points make four segments as a loop and three as an open wall; the modulo below joins
    // the last point to the first.
    const size_t segments = loop ? points.size() : points.size() - 1;
    // All segments are checked before the body exists, so a bad point does not leave half a wall.
    for (size_t i = 0; i < segments; ++i) {
        const glm::vec2 d = points[(i + 1) % points.size()] - points[i];
        if (std::sqrt(d.x * d.x + d.y * d.y) < kSmallest) {
            throw WorldError("a wall's points must be at least half a centimetre apart");
        }
    }
    // Two-sided edges, one per segment: a chain shape would block from one side only.
    b2Body* body = _world->AddStatic(glm::vec2(0.0f), 0.0f);
    // All edges share one body and one id, so a single Remove takes the whole wall away. The body
    // sits unrotated at the origin, which lets world points serve as its local ones.
    const ShapeId id = _world->AddShape(body);
    for (size_t i = 0; i < segments; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(ToBox2d(points[i]), ToBox2d(points[(i + 1) % points.size()]));
        _world->AddFixture(body, edge, Owner::Shape, id.index, false);
    }
    return id;
}

bool PhysicsWorld::Remove(ShapeId shape) {
    World::ShapeRecord* record = _world->shapes.Find(shape);
    if (!record) return false;
    // The record holds the only way to the Box2D body, so the body goes first and the slot after
    // it.
    _world->world.DestroyBody(record->body);
    return _world->shapes.Remove(shape);
}

BodyId PhysicsWorld::AddBody(const BodySettings& settings) {
    CheckPoint(settings.position, "a body's position");
    CheckSize(settings.radius, "a body's radius");
    // Negated comparisons again, so that a NaN in any of the four is refused.
    if (!(settings.density > 0.0f) || !(settings.friction >= 0.0f) ||
        !(settings.restitution >= 0.0f) || !(settings.linearDamping >= 0.0f)) {
        throw WorldError(
            "a body's density must be positive; friction, restitution, damping not "
            "negative");
    }
    b2BodyDef def;
    def.type = settings.kind == BodyKind::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position = ToBox2d(settings.position);
    def.fixedRotation = settings.fixedRotation;
    def.allowSleep = settings.canSleep;
    def.linearDamping = settings.linearDamping;
    b2Body* body = _world->world.CreateBody(&def);

    World::BodyRecord record;
    record.body = body;
    record.tag = settings.tag;
    // Both poses start at the given position; otherwise the first frames would draw the body
    // sliding in from the origin.
    record.previous = record.current = settings.position;
    const BodyId id = _world->bodies.Add(std::move(record));

    b2CircleShape circle;
    circle.m_radius = settings.radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = settings.density;
    fixture.friction = settings.friction;
    fixture.restitution = settings.restitution;
    // The slot index exists only once the record is in the pool, hence the order: body, record,
    // fixture.
    fixture.userData.pointer = OwnerData(Owner::Body, id.index);
    body->CreateFixture(&fixture);
    return id;
}

bool PhysicsWorld::Remove(BodyId body) {
    World::BodyRecord* record = _world->bodies.Find(body);
    if (!record) return false;
    _world->world.DestroyBody(record->body);  // ends its contacts, which queues its exits
    // Box2D ends touching contacts on destruction; make sure no trigger still holds the body.
    _world->triggers.ForEach([&](TriggerId id, World::TriggerRecord& trigger) {
        // Queues an exit only where the body was still listed, so one already reported by
        // EndContact is not doubled. Delivery comes later, when the body's record is gone.
        if (trigger.inside.erase(body) > 0) _world->Queue(trigger, id, body, false);
    });
    return _world->bodies.Remove(body);
}

glm::vec2 PhysicsWorld::position(BodyId body) const {
    // The pose after the latest step, without blending; drawPosition gives the smooth one.
    return _world->bodies.Get(body, "body").current;
}

float PhysicsWorld::yaw(BodyId body) const {
    return _world->bodies.Get(body, "body").currentYaw;
}

glm::vec2 PhysicsWorld::velocity(BodyId body) const {
    return FromBox2d(_world->bodies.Get(body, "body").body->GetLinearVelocity());
}

void PhysicsWorld::position(BodyId body, glm::vec2 position) {
    World::BodyRecord& record = _world->bodies.Get(body, "body");
    CheckPoint(position, "a body's position");
    record.body->SetTransform(ToBox2d(position), record.body->GetAngle());
    // SetTransform does not wake a body, and Box2D skips contact updates for sleeping ones, so
    // without this a moved sleeper could miss the triggers at its new place.
    record.body->SetAwake(true);
    // Setting both poses makes the body jump; with the old previous pose it would be drawn
    // sweeping across the gap.
    record.previous = record.current = position;
    record.previousYaw = record.currentYaw;
}

void PhysicsWorld::velocity(BodyId body, glm::vec2 velocity) {
    World::BodyRecord& record = _world->bodies.Get(body, "body");
    CheckPoint(velocity, "a body's velocity");
    record.body->SetLinearVelocity(ToBox2d(velocity));
    // A zero velocity leaves a sleeping body asleep, so stopping a body each frame does not keep
    // it awake.
    if (velocity.x != 0.0f || velocity.y != 0.0f) record.body->SetAwake(true);
}

glm::vec2 PhysicsWorld::drawPosition(BodyId body) const {
    const World::BodyRecord& record = _world->bodies.Get(body, "body");
    // Drawing runs up to one step behind the simulation: from 1 to 2 with an interpolation of 0.25
    // it shows 1.25.
    return record.previous + (record.current - record.previous) * interpolation();
}

float PhysicsWorld::drawYaw(BodyId body) const {
    const World::BodyRecord& record = _world->bodies.Get(body, "body");
    // Turn the short way round, so a yaw passing pi does not spin back through zero.
    const float turn = std::remainder(record.currentYaw - record.previousYaw, kFullTurn);
    // From 3.1 to -3.1 the plain difference is -6.2, but the remainder is about 0.083, so halfway
    // the yaw is about 3.142 and not 0.
    return record.previousYaw + turn * interpolation();
}

// The callback may be empty: Deliver skips it, and bodiesInside still reports who is there.
TriggerId PhysicsWorld::AddTriggerBox(glm::vec2 centre, glm::vec2 halfSize, float yaw,
                                      const std::string& watchedTag, TriggerCallback callback) {
    CheckSize(halfSize.x, "a trigger's half width");
    CheckSize(halfSize.y, "a trigger's half depth");
    b2Body* body = _world->AddStatic(centre, yaw);
    b2PolygonShape box;
    box.SetAsBox(halfSize.x, halfSize.y);
    return _world->AddTrigger(body, box, watchedTag, std::move(callback));
}

TriggerId PhysicsWorld::AddTriggerCircle(glm::vec2 centre, float radius,
                                         const std::string& watchedTag, TriggerCallback callback) {
    CheckSize(radius, "a trigger's radius");
    b2Body* body = _world->AddStatic(centre, 0.0f);
    b2CircleShape circle;
    circle.m_radius = radius;
    return _world->AddTrigger(body, circle, watchedTag, std::move(callback));
}

bool PhysicsWorld::Remove(TriggerId trigger) {
    World::TriggerRecord* record = _world->triggers.Find(trigger);
    if (!record) return false;
    _world->world.DestroyBody(record->body);  // ends its contacts, which queues their exits
    // Gives an exit to whatever EndContact left in the list. The queued events share ownership of
    // the callback, so it still runs after the trigger's record is removed.
    for (const auto& [body, count] : record->inside) _world->Queue(*record, trigger, body, false);
    return _world->triggers.Remove(trigger);
}

// Reflects the contacts Box2D has reported so far, so a body just moved into the trigger appears
// after a later step. The order is that of the map's ids.
std::vector<BodyId> PhysicsWorld::bodiesInside(TriggerId trigger) const {
    std::vector<BodyId> inside;
    for (const auto& [body, count] : _world->triggers.Get(trigger, "trigger").inside) {
        inside.push_back(body);
    }
    return inside;
}

// Takes as many whole steps as the banked time allows and returns their number. With a step of
// 0.02 s, advancing by 0.05 takes two steps and leaves about 0.01, an interpolation of 0.5.
int PhysicsWorld::Advance(double seconds) {
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
        throw WorldError("the physics world advances by a finite, non-negative time");
    }
    // A nested call would step the world and spend the accumulator in the middle of the outer
    // call's loop.
    if (_world->delivering) throw WorldError("the physics world cannot advance from a trigger");
    _world->accumulator += seconds;
    int taken = 0;
    while (_world->accumulator >= _world->step && taken < _world->maxSteps) {
        _world->StepOnce();
        _world->accumulator -= _world->step;
        ++taken;
        // Delivering after each step, not once at the end, lets callbacks act before the next step
        // runs.
        _world->Deliver();
    }
    // After a stall, drop the whole steps that did not fit and keep the fraction.
    if (_world->accumulator >= _world->step) {
        // With a 0.02 s step and a limit of 8, advancing by 0.51 leaves 0.35; 17 whole steps are
        // dropped and about 0.01 is kept. This also brings the interpolation back below 1.
        _world->accumulator = std::fmod(_world->accumulator, _world->step);
    }
    // Removing a body or trigger between calls queues exits too; this delivers them even when no
    // step was due.
    _world->Deliver();
    return taken;
}

float PhysicsWorld::stepSeconds() const {
    return static_cast<float>(_world->step);
}

float PhysicsWorld::interpolation() const {
    return static_cast<float>(_world->accumulator / _world->step);
}

uint64_t PhysicsWorld::stepCount() const {
    return _world->steps;
}

}  // namespace engine
