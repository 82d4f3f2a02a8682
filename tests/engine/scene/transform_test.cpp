#include "engine/scene/transform.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/scene/scene.h"

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, ChildrenFollowTheirParentsPositionRotationAndScale) {
    engine::Scene scene;
    engine::SceneObject& parent = scene.Create("Parent");
    engine::SceneObject& child = scene.Create("Child", &parent);
    parent.transform().localPosition({10, 0, 0});
    parent.transform().localRotation(engine::EulerDegrees({0, 90, 0}));  // faces +X
    parent.transform().localScale(glm::vec3(2));
    child.transform().localPosition({0, 1, 1});

    ExpectNear(child.transform().position(), {12, 2, 0});  // one forward, doubled: along +X
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), glm::vec3(2));

    // World setters work through the parent and read back as set.
    child.transform().position({10, 0, -4});
    ExpectNear(child.transform().position(), {10, 0, -4});
    ExpectNear(child.transform().localPosition(), {2, 0, 0});  // -4 on Z is 2 to the parent's right
    child.transform().rotation(glm::quat(1, 0, 0, 0));
    ExpectNear(child.transform().forward(), {0, 0, 1});
    ExpectNear(child.transform().localRotation() * glm::vec3(0, 0, 1), {-1, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    engine::Scene scene;
    engine::SceneObject& a = scene.Create("A");
    engine::SceneObject& b = scene.Create("B");
    engine::SceneObject& child = scene.Create("Child", &a);
    a.transform().localPosition({5, 0, 0});
    b.transform().localPosition({0, 0, 3});
    b.transform().localRotation(engine::EulerDegrees({0, -90, 0}));
    b.transform().localScale(glm::vec3(4));
    child.transform().localPosition({1, 0, 0});

    child.transform().SetParent(&b.transform(), true);
    EXPECT_EQ(child.parent(), &b);
    ExpectNear(child.transform().position(), {6, 0, 0});
    ExpectNear(child.transform().forward(), {0, 0, 1});
    ExpectNear(child.transform().lossyScale(), glm::vec3(1));

    child.transform().SetParent(&a.transform(), false);  // local kept, so it moves with A
    ExpectNear(child.transform().position(),
               a.transform().TransformPoint(child.transform().localPosition()));
    EXPECT_EQ(a.children().back(), &child);
    EXPECT_TRUE(b.children().empty());

    EXPECT_THROW(a.SetParent(&child), std::logic_error);  // below itself
}

TEST(Transform, RotateTurnsAboutTheObjectsOwnAxes) {
    engine::Scene scene;
    engine::SceneObject& object = scene.Create("Camera");
    object.transform().Rotate({0, 90, 0});  // yaw right: faces +X
    ExpectNear(object.transform().forward(), {1, 0, 0});
    object.transform().Rotate({90, 0, 0});  // pitch about its own right axis: looks down
    ExpectNear(object.transform().forward(), {0, -1, 0});
    ExpectNear(object.transform().right(), {0, 0, -1});  // the yaw is kept
}

// World values are kept between reads: each change to a node, or a move to another parent,
// reaches what is below it, and the move stamp changes exactly for what may have moved.
TEST(Transform, KeptWorldValuesFollowEveryChangeAboveThem) {
    engine::Scene scene;
    engine::SceneObject& room = scene.Create("Room");
    engine::SceneObject& desk = scene.Create("Desk", &room);
    engine::SceneObject& lamp = scene.Create("Lamp", &desk);
    engine::SceneObject& shelf = scene.Create("Shelf");
    desk.transform().localPosition({0, 1, 0});
    lamp.transform().localPosition({0, 0, 1});
    shelf.transform().localPosition({0, 0, -5});
    const auto fresh = [](const engine::SceneObject& object) {
        // Worked out from the locals alone, root first, as a transform without keeping would.
        std::vector<const engine::SceneObject*> chain;
        for (const engine::SceneObject* at = &object; at; at = at->parent()) chain.push_back(at);
        glm::mat4 world = chain.back()->transform().localMatrix();
        for (auto at = chain.rbegin() + 1; at != chain.rend(); ++at)
            world = world * (*at)->transform().localMatrix();
        return world;
    };
    const auto expectFresh = [&](const char* after) {
        for (const engine::SceneObject* object : {&room, &desk, &lamp, &shelf}) {
            // Bit for bit: the same products in the same order.
            EXPECT_EQ(object->transform().worldMatrix(), fresh(*object))
                << object->name() << " after " << after;
        }
        ExpectNear(lamp.transform().position(), glm::vec3(lamp.transform().worldMatrix()[3]));
    };
    expectFresh("the start");

    uint32_t lampMoves = lamp.transform().moves();
    const uint32_t shelfMoves = shelf.transform().moves();
    room.transform().localRotation(engine::EulerDegrees({0, 90, 0}));
    expectFresh("turning the room");
    EXPECT_NE(lamp.transform().moves(), lampMoves);
    lampMoves = lamp.transform().moves();
    room.transform().localScale(glm::vec3(2));
    room.transform().localPosition({3, 0, 0});  // a second change before anything is read
    EXPECT_NE(lamp.transform().moves(), lampMoves);
    expectFresh("scaling and moving the room");
    ExpectNear(lamp.transform().lossyScale(), glm::vec3(2));
    ExpectNear(lamp.transform().forward(), {1, 0, 0});

    lampMoves = lamp.transform().moves();
    desk.SetParent(&shelf, false);
    expectFresh("moving the desk onto the shelf");
    EXPECT_NE(lamp.transform().moves(), lampMoves);
    ExpectNear(lamp.transform().lossyScale(), glm::vec3(1));
    ExpectNear(lamp.transform().forward(), {0, 0, 1});

    lampMoves = lamp.transform().moves();
    room.transform().localPosition({9, 9, 9});  // no longer above the lamp
    EXPECT_EQ(lamp.transform().moves(), lampMoves);
    EXPECT_EQ(shelf.transform().moves(), shelfMoves);
    expectFresh("moving the room alone");
}

}  // namespace
