/*
 * Watches a driven game and notes what a player would see as wrong: people outside the rooms, sunk
 * into walls or equipment, off the floor, gliding, or standing inside each other. The constructor
 * hooks Look into the driver's frames. Each Look gathers people, colliders, rooms and doorways
 * afresh and hands every breach to Fault, which stamps it with the game's time. Position and floor
 * faults show in a single look; gliding and overlap need several, so their start times are kept
 * between looks by the objects' hash codes.
 */
#include "game/gym_watch.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/bindings/static_colliders.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "generated/contexts.h"
#include "world/room_space.h"

namespace game_test {

namespace {

// What a player reads as wrong, in metres and seconds.
constexpr float kSunk = 0.12f;          // a centre this near an outline has most of the body inside
constexpr float kBodyWidth = 0.6f;      // two of a walker's radius
constexpr float kPressed = 0.05f;       // two walkers pressed together stand this much closer
constexpr double kOverlapFor = 2.0;     // two people inside each other for longer than this
constexpr float kFloat = 0.08f;         // feet this far off the floor
constexpr float kGlide = 0.6f;          // metres per second moved ...
constexpr float kStandingMove = 0.02f;  // ... with the walk blend at rest ...
constexpr double kGlideFor = 0.3;       // ... for longer than this

// The y of the result is the world's z, which is why reports print at.y as the second floor
// coordinate.
glm::vec2 Ground(glm::vec3 point) {
    return glm::vec2(point.x, point.z);
}

// The pointers are borrowed from the scene and gathered anew on each call, so they must not be
// kept from one frame to the next.
std::vector<const engine::StaticCollider*> PlacedColliders(const engine::Scene& scene) {
    std::vector<const engine::StaticCollider*> placed;
    for (const auto* box : scene.FindObjectsOfType<engine::BoxCollider>())
        if (box->placed()) placed.push_back(box);
    for (const auto* circle : scene.FindObjectsOfType<engine::CircleCollider>())
        if (circle->placed()) placed.push_back(circle);
    return placed;
}

std::vector<GameEntity*> With(GameContext& game, int component) {
    std::vector<ecs::Entity*> found;
    game.GetGroup(GameMatcher::AllOf({component})).GetEntities(found);
    std::vector<GameEntity*> entities;
    // The group hands out base entities; the cast down holds because they come from the game
    // context.
    for (ecs::Entity* entity : found) entities.push_back(static_cast<GameEntity*>(entity));
    return entities;
}

// What a client is doing, for the reports.
std::string Doing(const GameEntity& entity) {
    // Empty for the player and assistants, so their reports carry only the kind and hash code.
    if (!entity.isClient()) return "";
    const std::pair<bool, const char*> states[] = {
        {entity.isClientStateSpawned(), "spawned"},
        {entity.isClientStateGoToWaitingArea(), "going to wait"},
        {entity.isClientStateSearchServicePoint(), "queueing"},
        {entity.isClientStateGoToServicePoint(), "going to its point"},
        {entity.isClientStateWaitFreeServicePoint(), "waiting for its point"},
        {entity.isClientStateServicePointReached(), "at its point"},
        {entity.isClientStateWaitForItem(), "waiting for its item"},
        {entity.isClientStateGettingItem(), "getting its item"},
        {entity.isClientStateWorkout(), "working out"},
        {entity.isClientStateLeaving(), "leaving"},
    };
    std::string doing;
    // Lists every state that is on, so a client in two states at once shows both, as in "
    // (spawned, queueing)". The leading space lets the caller append the text directly; with no
    // state on, the result stays empty.
    for (const auto& [on, name] : states)
        if (on) doing += std::string(doing.empty() ? " (" : ", ") + name;
    return doing.empty() ? doing : doing + ")";
}

}  // namespace

// The signed distance on the floor from a point to the collider's outline: positive outside, zero
// on the line, negative inside. Look and PlayerClearance both depend on that sign.
float Clearance(const engine::StaticCollider& collider, glm::vec2 point) {
    const engine::GroundPose pose = collider.pose();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const glm::vec2 centre = engine::GroundPoint(pose, box->centre());
        const glm::vec2 half = box->size() * pose.scale * 0.5f;
        // Into the box's frame: its x axis is +X turned by the yaw, as the physics turns it.
        const glm::vec2 d = point - centre;
        // The yaw is in radians. At a quarter turn, a point one metre towards -Z has d = (0, -1)
        // and becomes local (1, 0), which lies on the box's own x axis.
        const float c = std::cos(pose.yaw), s = std::sin(pose.yaw);
        const glm::vec2 local(d.x * c - d.y * s, d.x * s + d.y * c);
        // Taking absolute values folds the four quarters into one, so q is how far the point lies
        // beyond each side, negative within it.
        const glm::vec2 q = glm::abs(local) - half;
        // The first term counts outside and the second inside. With halves 1 and 0.5, local (2, 0)
        // gives q = (1, -0.5) and a distance of 1; the centre gives q = (-1, -0.5) and -0.5, the
        // way out through the nearest side.
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
    }
    if (const auto* circle = dynamic_cast<const engine::CircleCollider*>(&collider)) {
        const glm::vec2 centre = engine::GroundPoint(pose, circle->centre());
        // A circle stays a circle under uneven scale: the larger of the two factors sets its
        // radius.
        return glm::distance(point, centre) -
               circle->radius() * std::max(pose.scale.x, pose.scale.y);
    }
    return 1e9f;  // walls of points: the gym authors none
}

// A snapshot for one look. The entity and object are borrowed pointers, good only until the game
// moves on, while the position is a copy.
struct GymWatch::Person {
    std::string who;
    const GameEntity* entity;
    const engine::SceneObject* object;
    glm::vec3 at;
    // Working out on its machine, where it is placed on purpose (on a belt, in the water).
    bool workingOut = false;
    bool swimming = false;
};

// The callback holds this, so the watch must stay alive and in place as long as the driver runs
// frames. The interval is a divisor and must not be zero; with 5, the looks fall on frames 5, 10
// and so on.
GymWatch::GymWatch(Drive::Driver& driver, int every) : _driver(driver), _every(every) {
    _driver.AfterEachFrame([this]() {
        if (++_frame % _every == 0) Look();
    });
}

void GymWatch::Fault(const std::string& what) {
    // Once full, later faults are dropped, so the list keeps the earliest ones, which are nearest
    // to the cause.
    if (_faults.size() >= kKept) return;
    _faults.push_back(
        fmt::format("{:.1f} s: {}", _driver.game().clock().timeSinceStartPrecise(), what));
}

std::vector<GymWatch::Person> GymWatch::People() {
    GameContext& game = _driver.game().contexts().game();
    // Rooms holding a pool point. A room with several such points is listed several times, which
    // does no harm as only its presence is asked for.
    std::vector<int> poolRooms;
    for (const GameEntity* point : With(game, GameComponentsLookup::ServicePointType))
        if (point->servicePointType().value == Game::ServicePointType::SwimmingPool &&
            point->hasRoomIndex())
            poolRooms.push_back(point->roomIndex().value);
    std::vector<Person> people;
    auto add = [&](const char* kind, int component) {
        for (const GameEntity* entity : With(game, component)) {
            const engine::SceneObject* object =
                entity->hasTransform() ? entity->transform().value.get() : nullptr;
            // People without an object, or whose object is inactive, can't be seen by a player and
            // are left out of every check.
            if (!object || !object->activeInHierarchy()) continue;
            Person person{fmt::format("{} {}{}", kind, object->hashCode(), Doing(*entity)), entity,
                          object, object->transform().position()};
            person.workingOut = entity->isClient() && entity->isClientStateWorkout();
            // Pool workouts are marked because swimmers are excused from the overlap check in
            // Look.
            person.swimming =
                person.workingOut && entity->hasRoomIndex() &&
                std::count(poolRooms.begin(), poolRooms.end(), entity->roomIndex().value) > 0;
            people.push_back(person);
        }
    };
    add("player", GameComponentsLookup::Player);
    add("client", GameComponentsLookup::Client);
    add("assistant", GameComponentsLookup::Assistant);
    return people;
}

// The floor rectangle of each room, read from its walls. The position in the list is the room's
// number, which Look matches with the room index of the state entities.
std::vector<GymWatch::Rect> GymWatch::Rooms() {
    std::vector<Rect> rooms;
    engine::Scene& scene = _driver.game().scene();
    for (int i = 0;; ++i) {
        const std::string room = fmt::format("World/Room{}/Walls/", i);
        const engine::SceneObject* left = scene.Find(room + "Left");
        const engine::SceneObject* right = scene.Find(room + "Right");
        const engine::SceneObject* front = scene.Find(room + "FrontLeft");
        // Stops at the first number that lacks one of the three walls, so rooms must be numbered
        // from 0 without gaps.
        if (!left || !right || !front) break;
        const auto* side = left->GetBehaviour<engine::BoxCollider>();
        const float length = side ? side->size().y : 0.0f;
        const glm::vec2 l = Ground(left->transform().position());
        const glm::vec2 r = Ground(right->transform().position());
        const glm::vec2 f = Ground(front->transform().position());
        // Runs from the front wall to the far end of the side walls: a side wall centred at z = 5
        // and 10 m long ends at z = 10. This counts on side walls whose length runs along z.
        rooms.push_back({{std::min(l.x, r.x), f.y}, {std::max(l.x, r.x), l.y + length * 0.5f}});
    }
    return rooms;
}

float GymWatch::PlayerClearance() {
    const engine::Scene& scene = _driver.game().scene();
    // Stays at this huge value when there is no player or no placed collider; a negative result
    // means the player's centre is inside something.
    float nearest = 1e9f;
    for (const Person& person : People())
        if (person.entity->isPlayer())
            for (const engine::StaticCollider* collider : PlacedColliders(scene))
                nearest = std::min(nearest, Clearance(*collider, Ground(person.at)));
    return nearest;
}

void GymWatch::Look() {
    ++_looks;
    engine::Scene& scene = _driver.game().scene();
    const double now = _driver.game().clock().timeSinceStartPrecise();
    GameContext& game = _driver.game().contexts().game();
    // Before play starts the player waits where it was authored, outside every room.
    if (_driver.game().screen() != "game") return;
    const std::vector<Person> people = People();
    if (people.empty()) return;
    // Adds up sightings, not different people: 4 people over 10 looks count as 40.
    _peopleSeen += int(people.size());
    const std::vector<const engine::StaticCollider*> colliders = PlacedColliders(scene);
    const std::vector<Rect> rooms = Rooms();
    std::map<int, int> roomStates;
    for (const GameEntity* room : With(game, GameComponentsLookup::Room))
        if (room->hasRoomIndex() && room->hasRoomState())
            roomStates[room->roomIndex().value] = int(room->roomState().value);
    std::vector<Game::Box> doorways;
    for (const auto* door : scene.FindObjectsOfType<Game::EntranceDoor>())
        if (door->detectionArea) doorways.push_back(door->Bounds());

    for (const Person& person : people) {
        const glm::vec2 at = Ground(person.at);
        if (person.entity->isPlayer()) {
            int inside = -1;
            for (size_t r = 0; r < rooms.size(); ++r)
                if (rooms[r].Contains(at)) inside = int(r);
            // No rectangle holds the player, so there is no room whose state could be asked; the
            // branch below needs a valid number.
            if (inside < 0)
                Fault(fmt::format("the player is outside the building at ({:.2f}, {:.2f})", at.x,
                                  at.y));
            else if (roomStates[inside] < int(Game::RoomState::Purchased))
                Fault(fmt::format("the player is in room {}, not bought, at ({:.2f}, {:.2f})",
                                  inside, at.x, at.y));
        }
        // Walls and equipment; a client's own machine holds it during its workout, and a
        // client's entrance is a doorway for it.
        bool inDoorway = false;
        for (const Game::Box& doorway : doorways)
            inDoorway = inDoorway || doorway.ContainsOnGround(person.at);
        for (const engine::StaticCollider* collider : colliders) {
            // Leaves the whole collider loop, so a client in a doorway is excused from walls and
            // equipment but still goes through the floor and glide checks.
            if (person.entity->isClient() && inDoorway) break;
            const float clearance = Clearance(*collider, at);
            if (clearance >= kSunk) continue;
            // Excuses only colliders within 0.6 m of the client's own service point. A client
            // working out that ends up in some other wall or machine is still reported.
            if (person.workingOut && person.entity->hasClientServicePointPosition() &&
                Clearance(*collider, Ground(person.entity->clientServicePointPosition().value)) <
                    kBodyWidth)
                continue;
            // The sign is turned to read as depth: a clearance of -0.10 prints as 0.10. Since the
            // limit is 0.12 outside the outline, a centre just outside prints a small negative
            // depth.
            Fault(fmt::format("{} at ({:.2f}, {:.2f}) stands {:.2f} m inside {}", person.who, at.x,
                              at.y, -clearance, collider->object().path()));
        }
        // The floor is at height 0. The absolute value catches feet below it too, and the report
        // keeps the sign.
        if (!person.workingOut && std::abs(person.at.y) > kFloat)
            Fault(fmt::format("{} at ({:.2f}, {:.2f}) floats {:.2f} m off the floor", person.who,
                              at.x, at.y, person.at.y));
        // Gliding: moving along the floor while the legs stand still.
        Seen& seen = _seen[person.object->hashCode()];
        // The first sight of a person creates an empty entry; with no earlier position there is no
        // speed to work out.
        const bool fresh = seen.time == 0.0;
        const double elapsed = now - seen.time;
        // The average speed since the last look: 0.1 m in 0.1 s is 1 m/s, above the 0.6 limit.
        // When the clock hasn't moved, the speed is 0 instead of a division by zero.
        const float speed =
            fresh || elapsed <= 0.0 ? 0.0f : glm::distance(at, seen.at) / float(elapsed);
        bool standing = false;
        std::string pose;
        if (const auto* animator = person.object->GetBehaviourInChildren<engine::Animator>()) {
            const std::string& state = animator->currentState();
            const bool walkBlend = state == "Locomotion" || state == "MovingBlend";
            const float move = walkBlend ? animator->GetFloat("Move") : 0.0f;
            // In a walk blend the Move value tells whether the legs are at rest. Any other state
            // counts as standing, except the two whose motion carries the body along. Without an
            // animator nobody counts as standing.
            standing =
                walkBlend ? move < kStandingMove : state != "Swimming" && state != "Jump Away";
            pose = walkBlend ? fmt::format("{} at {:.3f}", state, move) : state;
        }
        // A client working out is held on its machine by code, whatever its walker does.
        if (speed > kGlide && standing && !person.workingOut) {
            // The slide is dated from the previous look, as the movement just measured began
            // there. With looks 0.1 s apart, one noticed at 5.1 s counts from 5.0 and is reported
            // once past 5.3, then at each look while it lasts.
            if (seen.slidingSince < 0.0) seen.slidingSince = seen.time;
            if (now - seen.slidingSince > kGlideFor)
                Fault(fmt::format("{} glides at {:.1f} m/s near ({:.2f}, {:.2f}) in {}", person.who,
                                  speed, at.x, at.y, pose));
        } else {
            // Any look without gliding ends the spell, so short slips don't add up.
            seen.slidingSince = -1.0;
        }
        seen.at = at;
        seen.time = now;
    }

    // Two people inside each other for a while, outside the pool.
    for (size_t a = 0; a < people.size(); ++a)
        for (size_t b = a + 1; b < people.size(); ++b) {
            // The key keeps the order of the list, so a pair's timer carries on only while People
            // returns the two in the same order.
            const std::pair<int, int> key(people[a].object->hashCode(),
                                          people[b].object->hashCode());
            // The player's body is no walker: walkers neither avoid nor shove it, and it walks
            // through them. That is known and left out here; walkers among themselves are held.
            const bool player = people[a].entity->isPlayer() || people[b].entity->isPlayer();
            // Closer than 0.6 - 0.05 = 0.55 m counts as inside each other, which leaves room for
            // walkers that merely press together.
            const bool overlapping =
                !player && !people[a].swimming && !people[b].swimming &&
                glm::distance(Ground(people[a].at), Ground(people[b].at)) < kBodyWidth - kPressed;
            if (!overlapping) {
                // Forgets the start time, so the two seconds must pass without a break between
                // looks.
                _overlapSince.erase(key);
                continue;
            }
            // emplace leaves an existing entry alone, so this yields the time the overlap was
            // first seen, or now for a new one.
            const double since = _overlapSince.emplace(key, now).first->second;
            // An overlap first seen at 10.0 s is reported at the first look after 12.0. The clock
            // then restarts, so a pair that stays put is reported again only after two more
            // seconds.
            if (now - since > kOverlapFor) {
                Fault(fmt::format("{} and {} stand {:.2f} m apart at ({:.2f}, {:.2f})",
                                  people[a].who, people[b].who,
                                  glm::distance(Ground(people[a].at), Ground(people[b].at)),
                                  people[a].at.x, people[a].at.z));
                _overlapSince[key] = now;  // once per spell
            }
        }
}

}  // namespace game_test
