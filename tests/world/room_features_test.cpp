// What a room shows and does besides purchases: its state flags and price, the room-space
// trigger that remembers the player's room, the entrance door, and the floor that grows.

#include <functional>

#include "engine/scene/transform.h"
#include "world/dynamic_floor.h"
#include "world/room_space.h"
#include "world/scene_parts.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using Game::RoomState;
using Game::ServicePointsGroupState;

class RoomFeaturesTest : public WorldFixture {
protected:
    // The path has to name an existing object that carries a StateAnimator, since both lookups are
    // dereferenced unchecked.
    const Game::StateAnimator& AnimatorOf(const std::string& path) {
        return *scene.Find(path)->GetBehaviour<Game::StateAnimator>();
    }
    std::string Price(const std::string& path) {
        return scene.Find(path)->GetBehaviour<Game::WorldLabel>()->text();
    }
    // Adds up the raised flags, each counting as 1. A room that went from Locked to OnSale and
    // kept its old flag would give 2, and one that lost its flag without gaining another would
    // give 0.
    int StateFlags(GameEntity& room) {
        return int(room.isRoomStateHide()) + int(room.isRoomStateLocked()) +
               int(room.isRoomStateOnSale()) + int(room.isRoomStatePurchased()) +
               int(room.isRoomStateOpen());
    }
};

TEST_F(RoomFeaturesTest, EachStateHasExactlyOneFlagAndTheRoomShowsItsPriceAsAPlainNumber) {
    Open();
    // The order also steps from OnSale back to Hide, so the old flag has to drop whichever way the
    // room moves.
    for (RoomState state : {RoomState::Locked, RoomState::OnSale, RoomState::Hide,
                            RoomState::Purchased, RoomState::Open}) {
        Room(1).ReplaceRoomState(state);
        Frame();
        EXPECT_EQ(StateFlags(Room(1)), 1) << int(state);
    }
    // The room is already Open when its price changes, and the label still has to follow.
    Room(1).ReplacePointCost(1500);
    Frame();
    EXPECT_EQ(Price("World/Room1/Expansion/OnSale/Price"), "1500");
}

TEST_F(RoomFeaturesTest, ARoomOnSaleShowsItsConstructionAndItsDoorSwingsOpen) {
    Open();
    Room(1).ReplaceRoomState(RoomState::OnSale);
    Frame();
    EXPECT_TRUE(scene.Find("World/Room1/Construction")->activeSelf());
    EXPECT_TRUE(scene.Find("World/Room1/Expansion/OnSale")->activeSelf());
    EXPECT_EQ(AnimatorOf("World/Room1/LockDoor").Fired("Open"), 1);
    // Bought in play: the opening effect plays once and the open state changes nothing more.
    Room(1).isPlayerInsideDetectionArea(true);
    // The purchase has to get through its delay and its payments first, so the test waits for the
    // state instead of counting frames.
    ASSERT_TRUE(FramesUntil([&] { return Room(1).roomState().value == RoomState::Open; }));
    // One more frame lets the views answer the Open state before they are read.
    Frame();
    EXPECT_EQ(
        scene.Find("World/Room1/Expansion/Confetti")->GetBehaviour<Game::SimpleEffect>()->plays(),
        1);
    // "Open" above is a trigger and "Opened" a state: the door was told once to swing and was not
    // put straight into its end position.
    EXPECT_FALSE(AnimatorOf("World/Room1/LockDoor").IsInState("Opened"));
    EXPECT_TRUE(scene.Find("World/Room1/Built")->activeSelf());
}

TEST_F(RoomFeaturesTest, EnteringAnotherRoomsSpaceSavesItAsThePlayersRoomOnce) {
    Open();
    // Lets the first records be written, so that they are not mistaken for the save checked below.
    Frame();
    auto& space1 =
        *scene.Find("World/Room1/Space")->GetBehaviour<Game::RoomSpaceColliderDetectPlayer>();
    auto& space0 =
        *scene.Find("World/Room0/Space")->GetBehaviour<Game::RoomSpaceColliderDetectPlayer>();
    space1.OnTriggerEnter("Ball");  // not the player: nothing
    Frame();
    EXPECT_EQ(PlayerData().playerGameRoom().value, 0);
    // The two counts are taken with no frame between them, so an entity made by the exit could not
    // be cleaned up before it is noticed.
    const size_t entities = game().count();
    space1.OnTriggerExit("Player");  // leaving says nothing and leaves nothing behind
    EXPECT_EQ(game().count(), entities);
    space1.OnTriggerEnter("Player");
    // The room changes in the first frame and the record is written in the second.
    Frame();
    Frame();
    EXPECT_EQ(PlayerData().playerGameRoom().value, 1);
    EXPECT_NE(store.Committed("playerData").find("PlayerGameRoomComponent\":1"), std::string::npos);
    // Emptied so that an empty answer below proves nothing was written for entering the same room
    // again.
    store.committed.clear();
    space1.OnTriggerEnter("Player");  // the same room again
    Frame();
    Frame();
    EXPECT_EQ(store.Committed("playerData"), "");
    space0.OnTriggerEnter("Player");
    // A single frame is enough here, because only the value is checked and not its record.
    Frame();
    EXPECT_EQ(PlayerData().playerGameRoom().value, 0);
}

TEST_F(RoomFeaturesTest, TheEntranceDoorOpensWhileAClientOfItsRoomStandsInsideIt) {
    Open();
    // The door of room 0 stands at (0, 0, -10) with a 2 x 2 box.
    auto client = [&](int room, glm::vec3 at) -> GameEntity& {
        engine::SceneObject& body = scene.Create("Client");
        body.transform().position(at);
        GameEntity& entity = game().CreateEntity();
        entity.isClient(true);
        entity.AddRoomIndex(room);
        entity.AddTransform(engine::ObjectRef(body));
        return entity;
    };
    const auto& door = AnimatorOf("World/Room0/EntranceDoor");
    // The box spans x from -1 to 1, so this client stands exactly on its border, which counts as
    // outside.
    GameEntity& onEdge = client(0, {1.0f, 0, -10});
    // Stands in the very middle of the box, but belongs to room 1, so room 0's door must ignore
    // it.
    GameEntity& stranger = client(1, {0, 0, -10});
    Frame();
    EXPECT_FALSE(door.GetBool("Open"));
    GameEntity& inside = client(0, {0.5f, 3.0f, -10.5f});  // height does not matter
    GameEntity& second = client(0, {-0.5f, 0, -9.5f});
    Frame();
    EXPECT_TRUE(door.GetBool("Open"));
    inside.Destroy();
    // One of the two has gone and the other still stands inside, so the door may close only after
    // the second leaves.
    Frame();
    EXPECT_TRUE(door.GetBool("Open"));
    second.Destroy();
    Frame();
    EXPECT_FALSE(door.GetBool("Open"));
    onEdge.Destroy();
    stranger.Destroy();
}

// The door follows a client step by step, however it moves: by itself or with a parent, across
// the box's edge (on the edge is outside), from far away, or by changing rooms.
TEST_F(RoomFeaturesTest, TheEntranceDoorOpensAndClosesInTheFrameAClientCrossesItsEdge) {
    Open();
    // The door of room 0 stands at (0, 0, -10) with a 2 x 2 box.
    engine::SceneObject& crowd = scene.Create("Crowd");
    // The body hangs under the crowd, so moving the crowd carries it along without touching its
    // own transform.
    engine::SceneObject& body = scene.Create("Client", &crowd);
    body.transform().position({40, 0, 40});
    GameEntity& client = game().CreateEntity();
    client.isClient(true);
    client.AddRoomIndex(0);
    client.AddTransform(engine::ObjectRef(body));
    const auto& door = AnimatorOf("World/Room0/EntranceDoor");
    // Makes a step and does not move anything yet. The position is captured by copy because the
    // parameter is gone by the time the step runs.
    const auto to = [&](glm::vec3 at) { return [&body, at] { body.transform().position(at); }; };
    const auto crowdTo = [&](glm::vec3 at) {
        return [&crowd, at] { crowd.transform().position(at); };
    };
    // The steps build on one another, so their order matters. The client is left at x = 0.999,
    // just inside; its parent's shift of 0.01 puts it at 1.009, outside, and taking the shift back
    // returns it. A hidden body still holds the door open, a destroyed one does not.
    const struct Step {
        const char* name;
        std::function<void()> change;
        bool open;
    } steps[] = {
        {"far away", [] {}, false},
        {"from far away into the box", to({0.2f, 0, -10.2f}), true},
        {"onto the edge", to({1.0f, 0, -10}), false},
        {"just inside the edge", to({0.999f, 0, -10}), true},
        {"its parent carries it out", crowdTo({0.01f, 0, 0}), false},
        {"its parent carries it back", crowdTo({0, 0, 0}), true},
        {"to another room", [&] { client.ReplaceRoomIndex(1); }, false},
        {"back to its room", [&] { client.ReplaceRoomIndex(0); }, true},
        {"hidden where it stands", [&] { body.SetActive(false); }, true},
        {"destroyed while hidden", [&] { scene.Destroy(&body); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Exactly one frame for each step: the door has to answer in the frame of the change, not
        // later.
        Frame();
        EXPECT_EQ(door.GetBool("Open"), step.open);
    }
    // The entity outlives the body that the last step destroyed, so it is removed on its own.
    client.Destroy();
}

// Each door keeps how many clients stand in it: every way a client stops standing there takes
// it off once, whatever else follows, and a door whose box moves counts those who stood still.
TEST_F(RoomFeaturesTest, TheEntranceDoorCountsEveryClientInsideItOnce) {
    Open();
    // The door of room 0 stands at (0, 0, -10) with a 2 x 2 box.
    const auto body = [&](glm::vec3 at) -> engine::SceneObject& {
        engine::SceneObject& made = scene.Create("Client");
        made.transform().position(at);
        return made;
    };
    // A null body makes a client without a transform, which stands nowhere until it is given one.
    const auto client = [&](engine::SceneObject* made) -> GameEntity& {
        GameEntity& entity = game().CreateEntity();
        entity.isClient(true);
        entity.AddRoomIndex(0);
        if (made) entity.AddTransform(engine::ObjectRef(*made));
        return entity;
    };
    // Both bodies are inside from the start, half a unit to either side of the middle, so the
    // door's count begins at 2.
    engine::SceneObject& firstBody = body({0.5f, 0, -10});
    engine::SceneObject& secondBody = body({-0.5f, 0, -10});
    GameEntity& first = client(&firstBody);
    GameEntity& second = client(&secondBody);
    GameEntity& bodiless = client(nullptr);
    GameEntity& doorEntity =
        Find([](GameEntity& e) { return e.isEntranceDoor() && e.roomIndex().value == 0; });
    // A copy, because the steps replace the door's bounds and later need the old box to put back.
    const Game::Box box = doorEntity.bounds().value;
    const auto& door = AnimatorOf("World/Room0/EntranceDoor");
    // Each step starts from the count the last one left. Destroying the first body takes the count
    // from 2 to 1, and destroying its entity must not take off another: at 0 the door would close
    // on the second client, who is still inside.
    const struct Step {
        const char* name;
        std::function<void()> change;
        bool open;
    } steps[] = {
        {"two inside", [] {}, true},
        {"the first one's body destroyed", [&] { scene.Destroy(&firstBody); }, true},
        {"then the first one destroyed", [&] { first.Destroy(); }, true},
        {"the box moved off the second",
         [&] {
             // The centre goes from x = 0 to 5, so the box covers 4 to 6 and the second client, at
             // -0.5, is outside without having moved.
             doorEntity.ReplaceBounds(Game::Box{box.center + glm::vec3(5, 0, 0), box.extents});
         },
         false},
        {"the box moved back", [&] { doorEntity.ReplaceBounds(box); }, true},
        {"the second no longer a client", [&] { second.isClient(false); }, false},
        {"a client again", [&] { second.isClient(true); }, true},
        {"and gone again", [&] { second.RemoveRoomIndex(); }, false},
        {"one without a body given one inside",
         [&] {
             // The second client no longer has a room by now, so this one alone has to open the
             // door.
             bodiless.AddTransform(engine::ObjectRef(body({0, 0, -10.5f})));
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        Frame();
        EXPECT_EQ(door.GetBool("Open"), step.open);
    }
    // The first client was already destroyed by a step, so only these two are left to remove.
    second.Destroy();
    bodiless.Destroy();
}

// Hand-made floor elements watching one group.
class DynamicFloorTest : public GameFixture {
protected:
    // The floor systems are the only ones this constructor adds, and they go in before any element
    // or group exists.
    DynamicFloorTest() { systems->Add<Game::DynamicFloorSystems>(game()); }
    using On = Game::DynamicFloorReactOn;
    // Makes an element that watches the group with hash code 7. A null pointer leaves out both
    // components of that side, so the element never reacts that way.
    GameEntity& Element(const On* activateOn, const On* deactivateOn) {
        GameEntity& element = game().CreateEntity();
        element.isDynamicFloorElement(true);
        if (activateOn) {
            element.AddDynamicFloorElementActivateOn(*activateOn);
            element.AddDynamicFloorElementActivationObservedGroup(7);
        }
        if (deactivateOn) {
            element.AddDynamicFloorElementDeactivateOn(*deactivateOn);
            element.AddDynamicFloorElementDeactivationObservedGroup(7);
        }
        return element;
    }
};

TEST_F(DynamicFloorTest, ElementsFollowTheStatesOfTheGroupTheyWatch) {
    // Named constants, because the table below holds pointers to them, with null standing for no
    // reaction.
    const On onSale = On::OnSale, open = On::Open, hide = On::Hide;
    struct Case {
        const char* name;
        const On* activateOn;
        const On* deactivateOn;
        // OnSale also matches a group that is already Open, while Open does not match one that is
        // only on sale. Where both sides match in the same frame, hiding has the last word.
        ServicePointsGroupState state;
        int expected;  // -1 untouched, 0 hidden, 1 shown
    } cases[] = {
        {"shown on sale", &onSale, nullptr, ServicePointsGroupState::OnSale, 1},
        // A group restored open, or given for free, was never offered: its floor shows all the
        // same.
        {"shown on sale, also when opened at once", &onSale, nullptr, ServicePointsGroupState::Open,
         1},
        {"shown when open", &open, nullptr, ServicePointsGroupState::Open, 1},
        {"activate on hide never matches", &hide, nullptr, ServicePointsGroupState::Hide, -1},
        {"hidden on sale", nullptr, &onSale, ServicePointsGroupState::OnSale, 0},
        {"hidden on sale, also when open", nullptr, &onSale, ServicePointsGroupState::Open, 0},
        {"stays while on sale", nullptr, &open, ServicePointsGroupState::OnSale, -1},
        {"hidden when open", nullptr, &open, ServicePointsGroupState::Open, 0},
        {"both on sale ends hidden", &onSale, &onSale, ServicePointsGroupState::OnSale, 0},
        {"watches nothing", nullptr, nullptr, ServicePointsGroupState::Open, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The element is there before the group, so it has to answer the state as it arrives.
        GameEntity& element = Element(c.activateOn, c.deactivateOn);
        GameEntity& group = game().CreateEntity();
        group.AddHashCode(7);
        group.AddServicePointsGroupState(c.state);
        Frame();
        // An element that was never told anything has no such component and reads as -1, which
        // keeps it apart from one that was hidden, which reads as 0.
        const int shown = element.hasDynamicFloorElementActivate()
                              ? int(element.dynamicFloorElementActivate().value)
                              : -1;
        EXPECT_EQ(shown, c.expected);
        // Both go before the next case: each case uses hash code 7 again, and a leftover element
        // or group would mix into it.
        element.Destroy();
        group.Destroy();
    }
}

}  // namespace
}  // namespace world_test
