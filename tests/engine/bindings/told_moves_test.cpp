// World members are told of moves instead of looking: each kind of member, after each kind of
// move, is on its bindings' list once and ends where a member that looked at its object every
// frame would. The second scene of each case is told everything before every frame, as if each
// member checked; both must agree on every handle and position.

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "bound_scene.h"
#include "engine/bindings/navigation_agent.h"
#include "engine/bindings/navigation_shapes.h"
#include "engine/bindings/rigidbody.h"
#include "engine/bindings/static_colliders.h"
#include "engine/bindings/trigger_area.h"

namespace engine {
namespace {

// One scene: a floor, a parent at (1, 0, 1) with the member's object below it at (1, 0, 0),
// and a second parent elsewhere to move to.
struct Gym {
    testing::BoundScene world;
    SceneObject* parent = nullptr;
    SceneObject* other = nullptr;
    SceneObject* object = nullptr;
    ObjectId objectId;  // the object may be freed: its id is read from here
    WorldMember* member = nullptr;

    Gym(const std::function<WorldMember&(SceneObject&)>& add) {
        world.scene.Create("Floor").AddBehaviour<NavigationFloor>().size({20.0f, 20.0f});
        parent = &world.scene.Create("Parent");
        parent->transform().position({1.0f, 0.0f, 1.0f});
        other = &world.scene.Create("Other");
        other->transform().position({-3.0f, 0.0f, 2.0f});
        object = &world.scene.Create("Thing", parent);
        objectId = object->id();
        object->transform().localPosition({1.0f, 0.0f, 0.0f});
        member = &add(*object);
        world.bindings.Sync();
        world.navigation.BakeTiles();
        world.Frames(3);
    }

    // Tells every member, as a walk through all of them would visit them.
    void TellEveryone() {
        for (WorldMember* each : world.bindings.members()) each->OnEnable();
    }

    long Told() const {
        const auto& told = world.bindings.told();
        return std::count(told.begin(), told.end(), member);
    }
};

// What a member shows of its place in its world.
std::string State(Gym& gym) {
    std::string state;
    const auto add = [&state](auto... values) { ((state += std::to_string(values) + " "), ...); };
    if (gym.world.scene.Get(gym.objectId) == nullptr || gym.object->destroyed()) return "destroyed";
    const glm::vec3 at = gym.object->transform().position();
    add(at.x, at.y, at.z);
    if (auto* collider = dynamic_cast<BoxCollider*>(gym.member))
        add(collider->shape().index, collider->shape().generation);
    if (auto* area = dynamic_cast<TriggerArea*>(gym.member))
        add(area->trigger().index, area->trigger().generation);
    if (auto* body = dynamic_cast<Rigidbody*>(gym.member)) {
        add(body->body().index, body->body().generation);
        if (!body->body().empty()) {
            const glm::vec2 p = gym.world.physics.position(body->body());
            add(p.x, p.y);
        }
    }
    if (auto* walker = dynamic_cast<NavigationAgent*>(gym.member)) {
        add(walker->agent().index, walker->agent().generation);
        if (!walker->agent().empty()) {
            const glm::vec2 p = gym.world.navigation.position(walker->agent());
            add(p.x, p.y);
        }
    }
    return state;
}

struct Kind {
    const char* name;
    std::function<WorldMember&(SceneObject&)> add;
};

struct Move {
    const char* name;
    std::function<void(Gym&)> make;
    bool tells;  // whether the member is on the list afterwards
};

const Kind kKinds[] = {
    {"collider", [](SceneObject& o) -> WorldMember& { return o.AddBehaviour<BoxCollider>(); }},
    {"trigger", [](SceneObject& o) -> WorldMember& { return o.AddBehaviour<TriggerArea>(); }},
    {"body", [](SceneObject& o) -> WorldMember& { return o.AddBehaviour<Rigidbody>(); }},
    {"walker", [](SceneObject& o) -> WorldMember& { return o.AddBehaviour<NavigationAgent>(); }},
};

const Move kMoves[] = {
    {"nothing", [](Gym&) {}, false},
    {"own",
     [](Gym& g) {
         g.object->transform().localPosition({2.0f, 0.0f, -1.0f});
     },
     true},
    {"turned",
     [](Gym& g) {
         g.object->transform().Rotate({0.0f, 30.0f, 0.0f});
     },
     true},
    {"parent",
     [](Gym& g) {
         g.parent->transform().position({4.0f, 0.0f, 3.0f});
     },
     true},
    {"parent twice",
     [](Gym& g) {
         g.parent->transform().position({4.0f, 0.0f, 3.0f});
         g.object->transform().localPosition({0.0f, 0.0f, 2.0f});
         g.parent->transform().position({-1.0f, 0.0f, 3.0f});
     },
     true},
    {"reparent", [](Gym& g) { g.object->SetParent(g.other, false); }, true},
    {"deactivated", [](Gym& g) { g.parent->SetActive(false); }, true},
    {"moved while inactive, then back",
     [](Gym& g) {
         g.object->transform().localPosition({2.0f, 0.0f, -1.0f});
         g.parent->SetActive(false);
         g.parent->transform().position({3.0f, 0.0f, 0.0f});
         g.parent->SetActive(true);
     },
     true},
    {"destroyed while told",
     [](Gym& g) {
         g.object->transform().localPosition({2.0f, 0.0f, -1.0f});
         g.world.scene.Destroy(g.objectId);
     },
     true},
};

TEST(ToldMoves, EachMemberIsToldOnceAndActsAsAFullCheck) {
    for (const Kind& kind : kKinds) {
        for (const Move& move : kMoves) {
            SCOPED_TRACE(std::string(kind.name) + ", " + move.name);
            Gym told(kind.add);
            Gym checked(kind.add);
            ASSERT_EQ(State(told), State(checked));
            // Nothing happened since the last frame: a member that is not driven is not told.
            EXPECT_EQ(told.Told(), 0);

            move.make(told);
            move.make(checked);
            if (!told.object->destroyed()) {
                EXPECT_EQ(told.Told(), move.tells ? 1 : 0);
            }
            for (int frame = 0; frame < 3; ++frame) {
                checked.TellEveryone();
                told.world.Frame();
                checked.world.Frame();
                EXPECT_EQ(State(told), State(checked)) << "frame " << frame;
            }
            // And after a while back where it began, a move a frame.
            if (told.world.scene.Get(told.objectId) == nullptr) continue;
            for (int frame = 0; frame < 3; ++frame) {
                const glm::vec3 to(float(frame), 0.0f, -float(frame));
                told.parent->transform().position(to);
                checked.parent->transform().position(to);
                checked.TellEveryone();
                told.world.Frame();
                checked.world.Frame();
                EXPECT_EQ(State(told), State(checked)) << "moving, frame " << frame;
            }
        }
    }
}

// A body and a walker after a step are the worlds' news: Follow visits what is in the worlds,
// and nothing else; a fixed shape is never visited.
TEST(ToldMoves, FollowVisitsOnlyBodiesAndWalkersInTheirWorlds) {
    testing::BoundScene world;
    world.scene.Create("Floor").AddBehaviour<NavigationFloor>().size({20.0f, 20.0f});
    SceneObject& box = world.scene.Create("Box");
    box.AddBehaviour<BoxCollider>();
    SceneObject& ball = world.scene.Create("Ball");
    ball.transform().position({3.0f, 0.5f, 0.0f});
    Rigidbody& body = ball.AddBehaviour<Rigidbody>();
    SceneObject& client = world.scene.Create("Client");
    client.transform().position({-3.0f, 0.0f, 0.0f});
    NavigationAgent& walker = client.AddBehaviour<NavigationAgent>();
    world.bindings.Sync();
    world.navigation.BakeTiles();
    world.Frame();
    const std::vector<WorldMember*> both{&body, &walker};
    EXPECT_EQ(world.bindings.following(), both);
    EXPECT_TRUE(world.bindings.told().empty());

    ball.SetActive(false);
    walker.moving(false);
    world.Frame();
    EXPECT_TRUE(world.bindings.following().empty());
    ball.SetActive(true);
    walker.moving(true);
    world.Frame();
    EXPECT_EQ(world.bindings.following(), both);
}

}  // namespace
}  // namespace engine
