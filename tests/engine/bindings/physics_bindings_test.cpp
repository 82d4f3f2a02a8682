// Physics in the scene: colliders that come and go with their objects, bodies that objects
// follow, the fixed-step hook, and trigger areas that tell their object's handlers.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bound_scene.h"
#include "engine/bindings/fixed_step.h"
#include "engine/bindings/rigidbody.h"
#include "engine/bindings/static_colliders.h"
#include "engine/bindings/trigger_area.h"
#include "engine/math/rotation.h"

namespace engine {
namespace {

// Pushes its object's body at a set velocity every physics step, and counts the steps.
class Pusher final : public Behaviour, public FixedStepHandler {
public:
    void FixedStep(float seconds) override {
        ++steps;
        stepSeconds = seconds;
        stepCountSeen.push_back(world->stepCount());
        object().GetBehaviour<Rigidbody>()->velocity(velocity);
    }
    glm::vec2 velocity{0.0f};
    const PhysicsWorld* world = nullptr;
    int steps = 0;
    float stepSeconds = 0.0f;
    std::vector<uint64_t> stepCountSeen;  // the world's steps when each call came
};

// Writes down what enters and leaves its object's trigger area.
class Watcher final : public Behaviour, public TriggerHandler {
public:
    void OnTriggerEnter(TriggerArea&, SceneObject* other) override {
        log.push_back("enter " + (other ? other->name() : std::string("?")));
    }
    void OnTriggerExit(TriggerArea&, SceneObject* other) override {
        log.push_back("exit " + (other ? other->name() : std::string("?")));
    }
    std::vector<std::string> log;
};

class PhysicsBindingsTest : public ::testing::Test {
protected:
    // A body of `tag` at (x, z), pushed at `velocity` every step.
    Pusher& AddBody(const char* name, glm::vec2 at, glm::vec2 velocity,
                    const std::string& tag = "player") {
        SceneObject& object = world.scene.Create(name);
        object.transform().position({at.x, 0.5f, at.y});
        Rigidbody& body = object.AddBehaviour<Rigidbody>();
        BodySettings settings = body.settings();
        settings.tag = tag;
        body.settings(settings);
        Pusher& pusher = object.AddBehaviour<Pusher>();
        pusher.velocity = velocity;
        pusher.world = &world.physics;
        return pusher;
    }

    glm::vec2 Ground(const SceneObject& object) const {
        const glm::vec3 at = object.transform().position();
        return {at.x, at.z};
    }

    testing::BoundScene world;
};

// Each collider blocks a body walking toward +X from x = 0 while its object is active.
struct ColliderCase {
    const char* name;
    std::function<StaticCollider&(SceneObject&)> add;
};

class ColliderActivation : public PhysicsBindingsTest,
                           public ::testing::WithParamInterface<ColliderCase> {};

TEST_P(ColliderActivation, BlocksOnlyWhileActiveInTheHierarchy) {
    SceneObject& room = world.scene.Create("Room");
    SceneObject& equipment = world.scene.Create("Equipment", &room);
    equipment.transform().position({2.0f, 0.0f, 0.0f});
    StaticCollider& collider = GetParam().add(equipment);
    EXPECT_TRUE(collider.shape().empty());  // placed when the worlds next step

    Pusher& walker = AddBody("Walker", {0.0f, 0.0f}, {2.0f, 0.0f});
    SceneObject& body = walker.object();
    world.Frames(90);
    EXPECT_FALSE(collider.shape().empty());
    EXPECT_LT(Ground(body).x, 1.8f) << "walked through the collider";

    // The room closes: everything in it leaves the world, and the way is clear.
    room.SetActive(false);
    world.Frames(90);
    EXPECT_TRUE(collider.shape().empty());
    EXPECT_GT(Ground(body).x, 3.0f);

    // Back, and then destroyed: destroying takes the shape out at once, before the object is
    // freed at the end of the frame.
    room.SetActive(true);
    world.Frame();
    EXPECT_FALSE(collider.shape().empty());
    const ShapeId shape = collider.shape();
    world.scene.Destroy(&equipment);
    world.scene.Update(1.0f / 60.0f);
    world.bindings.Step(1.0f / 60.0f);
    EXPECT_FALSE(world.physics.Remove(shape)) << "the shape outlived its object";
    world.scene.EndFrame();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderActivation,
    ::testing::Values(ColliderCase{"Box",
                                   [](SceneObject& object) -> StaticCollider& {
                                       BoxCollider& box = object.AddBehaviour<BoxCollider>();
                                       box.size({0.5f, 3.0f});
                                       return box;
                                   }},
                      ColliderCase{"Circle",
                                   [](SceneObject& object) -> StaticCollider& {
                                       CircleCollider& circle =
                                           object.AddBehaviour<CircleCollider>();
                                       circle.radius(0.4f);
                                       return circle;
                                   }},
                      ColliderCase{"Wall",
                                   [](SceneObject& object) -> StaticCollider& {
                                       WallCollider& wall = object.AddBehaviour<WallCollider>();
                                       wall.points({{0.0f, -2.0f}, {0.0f, 2.0f}});
                                       return wall;
                                   }}),
    [](const ::testing::TestParamInfo<ColliderCase>& shape) { return shape.param.name; });

TEST_F(PhysicsBindingsTest, AColliderStandsWhereItsObjectIsTurnedAndScaled) {
    // A bench at x = 3 turned a quarter to the right, so its local +X runs toward world -Z, and
    // stretched twice along it: its box, a metre long from the object's origin along local +X,
    // covers z from +1 down to -1.
    SceneObject& bench = world.scene.Create("Bench");
    bench.transform().position({3.0f, 0.0f, 1.0f});
    bench.transform().rotation(EulerDegrees({0.0f, 90.0f, 0.0f}));
    bench.transform().localScale({2.0f, 1.0f, 1.0f});
    BoxCollider& box = bench.AddBehaviour<BoxCollider>();
    box.size({1.0f, 0.2f});
    box.centre({0.5f, 0.0f});

    Pusher& blocked = AddBody("Blocked", {0.0f, -0.7f}, {2.0f, 0.0f});
    Pusher& passes = AddBody("Passes", {0.0f, 1.6f}, {2.0f, 0.0f});
    world.Frames(150);
    EXPECT_LT(Ground(blocked.object()).x, 3.0f);
    EXPECT_GT(Ground(passes.object()).x, 4.0f);

    // Moving the bench moves its box.
    const ShapeId before = box.shape();
    bench.transform().position({-3.0f, 0.0f, 1.0f});
    world.Frame();
    EXPECT_NE(box.shape(), before);
    EXPECT_FALSE(world.physics.Remove(before));
    world.Frames(60);
    EXPECT_GT(Ground(blocked.object()).x, 4.0f);
}

TEST_F(PhysicsBindingsTest, ABodySlidesAlongAWallAndItsObjectFollows) {
    SceneObject& wallObject = world.scene.Create("Wall");
    wallObject.transform().position({0.0f, 0.0f, 2.0f});
    wallObject.AddBehaviour<WallCollider>().points({{-10.0f, 0.0f}, {10.0f, 0.0f}});

    // Pushed diagonally into the wall at z = 2, it stops short of it and slides on along x.
    Pusher& player = AddBody("Player", {0.0f, 0.0f}, {1.0f, 1.0f});
    world.Frames(180);
    const glm::vec2 at = Ground(player.object());
    EXPECT_NEAR(at.y, 2.0f - 0.3f, 0.02f);                      // the default radius from the wall
    EXPECT_NEAR(at.x, 3.0f, 0.1f);                              // three seconds at 1 m/s along it
    EXPECT_EQ(player.object().transform().position().y, 0.5f);  // height is the game's

    // Once per physics step, before the step, and with the step's length.
    EXPECT_EQ(uint64_t(player.steps), world.physics.stepCount());
    EXPECT_EQ(player.stepCountSeen.front(), 0u);
    EXPECT_EQ(player.stepCountSeen.back(), world.physics.stepCount() - 1);
    EXPECT_FLOAT_EQ(player.stepSeconds, world.physics.stepSeconds());
}

TEST_F(PhysicsBindingsTest, StepsFollowTheGameTimeNotTheFrameCount) {
    Pusher& player = AddBody("Player", {0.0f, 0.0f}, {1.0f, 0.0f});
    world.Frames(30, 1.0f / 30.0f);  // a second at 30 frames a second
    EXPECT_EQ(player.steps, 60);
    // Drawn between steps: a frame that ends halfway into a step shows the body halfway.
    world.Frame(0.5f / 60.0f);
    EXPECT_EQ(world.bindings.lastPhysicsSteps(), 0);
    EXPECT_NEAR(world.bindings.interpolation(), 0.5f, 1e-3f);
    const glm::vec2 after =
        world.physics.position(player.object().GetBehaviour<Rigidbody>()->body());
    EXPECT_NEAR(Ground(player.object()).x, after.x - 0.5f / 60.0f, 1e-4f);
}

TEST_F(PhysicsBindingsTest, MovingTheObjectTeleportsItsBody) {
    Pusher& ball = AddBody("Ball", {0.0f, 0.0f}, {0.0f, 0.0f});
    world.Frame();
    ball.object().transform().position({5.0f, 0.5f, -2.0f});
    world.Frame();
    const BodyId body = ball.object().GetBehaviour<Rigidbody>()->body();
    EXPECT_EQ(world.physics.position(body), glm::vec2(5.0f, -2.0f));
    EXPECT_EQ(Ground(ball.object()), glm::vec2(5.0f, -2.0f));
}

TEST_F(PhysicsBindingsTest, TriggersTellTheHandlersWhenTheWatchedTagEntersAndLeaves) {
    SceneObject& pad = world.scene.Create("Pad");
    pad.transform().position({2.0f, 0.0f, 0.0f});
    TriggerArea& area = pad.AddBehaviour<TriggerArea>();
    area.box({1.0f, 1.0f});
    Watcher& watcher = pad.AddBehaviour<Watcher>();

    AddBody("Player", {0.0f, 0.0f}, {2.0f, 0.0f}, "player");
    AddBody("Ball", {0.0f, 0.5f}, {2.0f, 0.0f}, "ball");  // crosses the pad too, unwatched
    world.Frames(60);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"enter Player"}));
    EXPECT_EQ(area.bodiesInside().size(), 1u);
    world.Frames(60);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"enter Player", "exit Player"}));
}

TEST_F(PhysicsBindingsTest, AMovingAreaKeepsWhoIsStillInside) {
    SceneObject& zone = world.scene.Create("Zone");
    TriggerArea& area = zone.AddBehaviour<TriggerArea>();
    area.circle(1.0f);
    Watcher& watcher = zone.AddBehaviour<Watcher>();
    AddBody("Player", {0.0f, 0.0f}, {0.0f, 0.0f});
    world.Frames(2);
    ASSERT_EQ(watcher.log, (std::vector<std::string>{"enter Player"}));

    // Small moves with the player still inside say nothing...
    for (int i = 1; i <= 10; ++i) {
        zone.transform().position({0.05f * float(i), 0.0f, 0.0f});
        world.Frame();
    }
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"enter Player"}));
    // ...and moving away leaves the player behind.
    zone.transform().position({5.0f, 0.0f, 0.0f});
    world.Frames(2);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"enter Player", "exit Player"}));
}

TEST_F(PhysicsBindingsTest, ABodyThatGoesAwayLeavesTheArea) {
    SceneObject& pad = world.scene.Create("Pad");
    pad.AddBehaviour<TriggerArea>().box({2.0f, 2.0f});
    Watcher& watcher = pad.AddBehaviour<Watcher>();
    Pusher& player = AddBody("Player", {0.0f, 0.0f}, {0.0f, 0.0f});
    world.Frames(2);
    player.object().SetActive(false);
    world.Frames(2);
    EXPECT_EQ(watcher.log, (std::vector<std::string>{"enter Player", "exit Player"}));
    world.scene.Destroy(&player.object());
    world.Frames(2);
    EXPECT_EQ(watcher.log.size(), 2u);

    Pusher& second = AddBody("Second", {0.0f, 0.0f}, {0.0f, 0.0f});
    world.Frames(2);
    world.scene.Destroy(&second.object());
    world.Frames(2);
    // Its object is gone by the time the exit comes, so the handler hears of nobody.
    EXPECT_EQ(watcher.log,
              (std::vector<std::string>{"enter Player", "exit Player", "enter Second", "exit ?"}));
}

TEST_F(PhysicsBindingsTest, HandlersAddedLaterAndBodiesThatRejoinAreStillTold) {
    SceneObject& pad = world.scene.Create("Pad");
    pad.AddBehaviour<TriggerArea>().box({2.0f, 2.0f});
    Watcher& first = pad.AddBehaviour<Watcher>();
    Pusher& player = AddBody("Player", {0.0f, 0.0f}, {0.0f, 0.0f});
    world.Frames(2);
    ASSERT_EQ(first.log, (std::vector<std::string>{"enter Player"}));

    // A handler added after the area has told someone hears the next event, after the first.
    Watcher& second = pad.AddBehaviour<Watcher>();
    player.object().SetActive(false);
    world.Frames(2);
    EXPECT_EQ(first.log, (std::vector<std::string>{"enter Player", "exit Player"}));
    EXPECT_EQ(second.log, (std::vector<std::string>{"exit Player"}));

    // Back with a new body, the player is still named; a deactivated pad tells nobody.
    player.object().SetActive(true);
    world.Frames(2);
    pad.SetActive(false);
    player.object().SetActive(false);
    world.Frames(2);
    pad.SetActive(true);
    player.object().SetActive(true);
    world.Frames(2);
    const std::vector<std::string> told{"exit Player", "enter Player", "enter Player"};
    EXPECT_EQ(second.log, told);
    EXPECT_EQ(first.log.size(), 4u);
}

TEST_F(PhysicsBindingsTest, TheSameRunTwiceEndsTheSame) {
    const auto run = [] {
        testing::BoundScene again;
        std::vector<glm::vec2> ends;
        for (int i = 0; i < 4; ++i) {
            SceneObject& object = again.scene.Create("Ball");
            object.transform().position({float(i) * 0.5f, 0.0f, float(i % 2)});
            Rigidbody& body = object.AddBehaviour<Rigidbody>();
            BodySettings settings = body.settings();
            settings.restitution = 0.8f;
            body.settings(settings);
            body.velocity({3.0f - float(i), float(i) - 1.5f});
        }
        SceneObject& post = again.scene.Create("Post");
        post.transform().position({1.0f, 0.0f, 1.0f});
        post.AddBehaviour<CircleCollider>().radius(0.3f);
        for (int frame = 0; frame < 200; ++frame) again.Frame(frame % 3 == 0 ? 0.02f : 0.013f);
        for (SceneObject* root : again.scene.roots())
            ends.push_back({root->transform().position().x, root->transform().position().z});
        return ends;
    };
    EXPECT_EQ(run(), run());
}

// Fixed-step handlers are called in hierarchy order, which follows moves to another parent and
// leaves out what is inactive until it is active again.
TEST_F(PhysicsBindingsTest, FixedStepHandlersComeInHierarchyOrderAsTheSceneChanges) {
    std::vector<std::string> log;
    struct Stepper final : Behaviour, FixedStepHandler {
        void FixedStep(float) override { log->push_back(object().name()); }
        std::vector<std::string>* log = nullptr;
    };
    SceneObject& first = world.scene.Create("First");
    SceneObject& second = world.scene.Create("Second");
    SceneObject& inner = world.scene.Create("Inner", &second);
    for (SceneObject* object : {&first, &second, &inner})
        object->AddBehaviour<Stepper>().log = &log;
    const auto step = [&] {
        log.clear();
        world.Frame(float(world.physics.stepSeconds()));
        return log;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(step(), (Names{"First", "Second", "Inner"}));
    first.SetParent(&inner);
    EXPECT_EQ(step(), (Names{"Second", "Inner", "First"}));
    second.SetActive(false);
    EXPECT_EQ(step(), Names{});
    world.scene.Create("Later").AddBehaviour<Stepper>().log = &log;
    second.SetActive(true);
    inner.SetParent(nullptr);
    EXPECT_EQ(step(), (Names{"Second", "Later", "Inner", "First"}));
    world.scene.Destroy(&inner);
    EXPECT_EQ(step(), (Names{"Second", "Later"}));
    // Newcomers without a move are put in their places among those already in order.
    world.scene.Create("Last").AddBehaviour<Stepper>().log = &log;
    world.scene.Create("Child", &second).AddBehaviour<Stepper>().log = &log;
    SceneObject& grandchild = world.scene.Create("Grandchild", second.children().front());
    grandchild.AddBehaviour<Stepper>().log = &log;
    EXPECT_EQ(step(), (Names{"Second", "Child", "Grandchild", "Later", "Last"}));
}

}  // namespace
}  // namespace engine
