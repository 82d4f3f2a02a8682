// The carried stack: the hand state, closing the gap an item leaves, the lean while walking,
// serving a waiting client, emptying into a trash can and clearing the hands.

#include <glm/geometric.hpp>

#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "generated/listeners.h"
#include "player/player_systems.h"
#include "player_scene.h"

namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr int kTowels = 101;  // hash codes of two item boxes
constexpr int kBottles = 102;

// Tests set up entities by hand, run the systems with Frame() and then read the components they
// left behind. PickUp and WaitingClient only write components, so nothing is served, sorted or
// dropped until a frame runs.
class CarriedStackTest : public playertest::PlayerSceneFixture {
protected:
    CarriedStackTest() {
        // The curve is the straight line from (0, 0) to (1, 1), so it returns its own input and
        // the lean can be worked out by hand. The itemMoveSpeed of 0.5 acts as a flight time in
        // seconds: expected speeds below are a distance divided by 0.5.
        folder.Write("config.json", R"({"type": "GameConfig", "stackMoveCurve": [[0, 0], [1, 1]],
                                        "itemMoveSpeed": 0.5})");
        sceneAssets.ReadObject("config.json", config);
        // "Spawned" is the parent of items outside the hands. Items still flying start under it,
        // and a served item is moved to it.
        LoadScene(playertest::PlayerObject() + R"(, {"name": "Spawned",
                  "behaviours": [{"type": "SpawnStack"}]})");
        systems->Add<Game::PlayerSystems>(game(), contexts().input(), config);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
        // The player entity is created from the scene's view during Initialize, so it can be
        // looked up only after that call.
        player = &First(GameMatcher::Player());
        // A new player has room -1 and no velocity at all. Room 0 matches the clients and trash
        // cans of these tests, and a zero velocity makes the player stand still.
        player->ReplaceRoomIndex(0);
        player->ReplaceVelocity(glm::vec3(0.0f));
    }

    engine::SceneObject& hands() { return *scene.Find("Player/Body/Hands"); }
    engine::SceneObject& spawned() { return *scene.Find("Spawned"); }

    // An item picked up from `box` on top of the stack: landed in the hands, or still flying.
    GameEntity& PickUp(int box, float height, bool landed = true) {
        // The parent matters beyond the picture: items are later renumbered by their place among
        // the children of their parent.
        engine::SceneObject& object = scene.Create("Item", landed ? &hands() : &spawned());
        GameEntity& item = game().CreateEntity();
        item.isItem(true);
        item.isByPlayer(true);
        item.AddTransform(engine::ObjectRef(object));
        item.AddItemsBoxHash(box);
        item.AddItemStackHeight(height);
        // Index and slot are read before the player's count and position are advanced below. The
        // first item gets index 0 at the origin, the second index 1 at the height of the first.
        item.AddItemStackIndex(player->itemsStackCount().value);
        const glm::vec3 slot = player->itemsStackPosition().value;
        // A flying item has no local or hold position yet, but it still takes up a place in the
        // count and its height in the stack.
        if (landed) {
            object.transform().localPosition(slot);
            item.AddLocalPosition(slot);
            item.AddItemLocalHoldPosition(slot);
        }
        player->ReplaceItemsStackCount(player->itemsStackCount().value + 1);
        // The next slot lies on top of this item: after heights 0.2 and 0.3 a third item is placed
        // at 0.5.
        player->ReplaceItemsStackPosition(slot + kUp * height);
        return item;
    }

    // A client of `room` waiting for an item of `box`, standing at `at`.
    GameEntity& WaitingClient(int room, int box, glm::vec3 at) {
        engine::SceneObject& object = scene.Create("Client");
        object.transform().position(at);
        GameEntity& client = game().CreateEntity();
        client.isClient(true);
        client.AddTransform(engine::ObjectRef(object));
        // This hash is the client's identity: a served item carries it as its clientId.
        client.AddHashCode(object.hashCode());
        client.AddRoomIndex(room);
        client.AddItemsBoxHash(box);
        client.isClientStateWaitForItem(true);
        return client;
    }

    // A trash can of room 0 whose box spans x 0..2 and z 1..3 about the player at (1, 0, 2).
    GameEntity& TrashCan(float minX = 0.0f) {
        engine::SceneObject& object = scene.Create("TrashCan");
        // The object stands away from the detection box, so a test can tell the area the player
        // must enter from the point the items fly to.
        object.transform().position(glm::vec3(4.0f, 0.0f, 2.0f));
        GameEntity& can = game().CreateEntity();
        can.isTrashCan(true);
        can.AddTransform(engine::ObjectRef(object));
        can.AddRoomIndex(0);
        const float maxX = 2.0f;
        // The box is given as centre and half extents. With minX 0 that is centre x 1 and half
        // width 1, so 0 to 2; with minX 1 it is centre 1.5 and half width 0.5, so 1 to 2.
        can.AddBounds(Game::Box{glm::vec3((minX + maxX) * 0.5f, 0.0f, 2.0f),
                                glm::vec3((maxX - minX) * 0.5f, 1.0f, 1.0f)});
        // The drop point is relative to the can's transform: here it ends up at (4, 0.7, 2) in the
        // world.
        can.AddTrashCanDropPoint(glm::vec3(0.0f, 0.7f, 0.0f));
        return can;
    }

    glm::vec3 hold(const GameEntity& item) { return item.itemLocalHoldPosition().value; }

    GameConfig config;
    GameEntity* player = nullptr;
};

// The state is whether the count is above zero. The counts 3, 2 and 0 give true, true and false,
// and the repeated true must not reach the listener.
TEST_F(CarriedStackTest, TheHandStateFollowsTheCountAndIsToldOnlyWhenItChanges) {
    struct Counter final : IItemsInHandsStateListener {
        void OnItemsInHandsState(GameEntity&, bool value) override { told.push_back(value); }
        std::vector<bool> told;
    } counter;
    player->AddItemsInHandsStateListener(&counter);
    Frame();  // the starting values, once
    counter.told.clear();
    for (int i = 0; i < 3; ++i) PickUp(kTowels, 0.2f);
    Frame();
    // Only the count is lowered and no item is removed, because the count alone decides the state.
    player->ReplaceItemsStackCount(2);
    Frame();
    player->ReplaceItemsStackCount(0);
    Frame();
    EXPECT_EQ(counter.told, (std::vector<bool>{true, false}));
    // The entity holds a pointer to this local listener, so it has to be taken off before the
    // listener goes out of scope.
    player->RemoveItemsInHandsStateListener(&counter);
}

TEST_F(CarriedStackTest, ServingTakesTheHighestItemOfTheClientsBoxAndTheStackClosesTheGap) {
    // The four heights put the slots at 0, 0.2, 0.5 and 0.9. Bottom and top share a box, so the
    // choice between them shows that the search starts from the top.
    GameEntity& bottom = PickUp(kTowels, 0.2f);
    GameEntity& middle = PickUp(kBottles, 0.3f);
    GameEntity& top = PickUp(kTowels, 0.4f);
    GameEntity& flying = PickUp(kBottles, 0.25f, false);
    // Another room's client is nearer; this one stands exactly two metres away, in reach.
    GameEntity& stranger = WaitingClient(1, kTowels, glm::vec3(1.0f, 0.0f, 2.5f));
    GameEntity& client = WaitingClient(0, kTowels, glm::vec3(1.0f, 0.0f, 4.0f));
    Frame();

    EXPECT_TRUE(top.isMoveToClientHand());
    EXPECT_FALSE(top.isByPlayer());
    // An index of -1 marks an item that has left the stack.
    EXPECT_EQ(top.itemStackIndex().value, -1);
    EXPECT_EQ(top.transform().value.get()->parent(), &spawned());
    const glm::vec3 from(1.0f, 1.0f + 0.5f, 2.4f);  // where it stood on the stack
    EXPECT_NEAR(glm::distance(top.itemSpawnPosition().value, from), 0.0f, 1e-5f);
    // The flight starts with all three positions equal, so the item doesn't jump when it leaves
    // the hands.
    EXPECT_EQ(top.position().value, top.itemSpawnPosition().value);
    EXPECT_EQ(top.itemVirtualMovePosition().value, top.itemSpawnPosition().value);
    EXPECT_EQ(top.itemTargetTransform().value.get(), client.transform().value.get());
    // The target is an offset from the client's transform, not a point in the world; the world
    // point is worked out just below.
    EXPECT_EQ(top.itemTargetPosition().value, glm::vec3(0.0f, 0.88f, 0.0f));
    const glm::vec3 hand = glm::vec3(1.0f, 0.0f, 4.0f) + glm::vec3(0.0f, 0.88f, 0.0f);
    // From (1, 1.5, 2.4) to (1, 0.88, 4) is about 1.716 metres, so the speed is about 3.43.
    // Dividing by a fixed time makes near and far flights last equally long.
    EXPECT_NEAR(top.itemMoveSpeed().value, glm::distance(from, hand) / 0.5f, 1e-4f);
    EXPECT_EQ(top.clientId().value, client.hashCode().value);
    EXPECT_TRUE(client.isClientStateGettingItem());
    EXPECT_FALSE(stranger.isClientStateGettingItem());

    // The rest are numbered by their place in the hands and stacked again, in the same frame.
    EXPECT_EQ(player->itemsStackCount().value, 3);
    // The request to sort is raised by the serving and used up within the same frame; left
    // standing, it would sort again in the next one.
    EXPECT_FALSE(player->isSortItemsInHand());
    EXPECT_EQ(bottom.itemStackIndex().value, 0);
    EXPECT_EQ(middle.itemStackIndex().value, 1);
    EXPECT_EQ(hold(bottom), glm::vec3(0.0f));
    // The middle item rests on the bottom one, whose height is 0.2.
    EXPECT_EQ(hold(middle), kUp * 0.2f);
    // The item still flying to the hand is numbered among the spawned objects.
    EXPECT_EQ(flying.itemStackIndex().value, 0);
    // The next free slot is 0.2 + 0.3, the heights of the two items left in the hands. The 0.25 of
    // the flying item is not part of it.
    EXPECT_NEAR(player->itemsStackPosition().value.y, 0.5f, 1e-6f);
}

TEST_F(CarriedStackTest, AClientWhoseItemThePlayerLacksHoldsUpTheOthersInReach) {
    PickUp(kTowels, 0.2f);
    // Both clients stand one metre away, well inside the radius of 2, so distance can't explain
    // why the second one waits.
    GameEntity& first = WaitingClient(0, kBottles, glm::vec3(1.0f, 0.0f, 3.0f));
    GameEntity& second = WaitingClient(0, kTowels, glm::vec3(2.0f, 0.0f, 2.0f));
    // Several frames show that the second client is held up, not merely served a frame later.
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_FALSE(first.isClientStateGettingItem());
    EXPECT_FALSE(second.isClientStateGettingItem());
    EXPECT_EQ(player->itemsStackCount().value, 1);

    first.isClientStateWaitForItem(false);  // served by someone else
    Frame();
    EXPECT_TRUE(second.isClientStateGettingItem());
    EXPECT_EQ(player->itemsStackCount().value, 0);
    // The hand state is read one frame after the last item has gone, which gives it time to follow
    // the count.
    Frame();
    EXPECT_FALSE(player->itemsInHandsState().value);
}

TEST_F(CarriedStackTest, AnItemStillFlyingToTheHandCanBeServedAndFliesOnlyToTheClient) {
    GameEntity& flying = PickUp(kTowels, 0.2f, false);
    // PickUp leaves this flag out, so the test raises it to put the item in the middle of its
    // flight to the hand.
    flying.isMoveToPlayerHand(true);
    GameEntity& client = WaitingClient(0, kTowels, glm::vec3(1.0f, 0.0f, 3.0f));
    Frame();
    EXPECT_TRUE(flying.isMoveToClientHand());
    // Left in the hand flight too, both flights would move it: twice as fast.
    EXPECT_FALSE(flying.isMoveToPlayerHand());
    EXPECT_TRUE(client.isClientStateGettingItem());
}

TEST_F(CarriedStackTest, TheStackLeansBackWhileWalkingAndStandsStraightWhenStill) {
    GameEntity& single = PickUp(kTowels, 0.2f);
    player->ReplaceVelocity(glm::vec3(0.0f, 0.0f, 5.0f));
    Frame();
    EXPECT_FALSE(single.hasItemTargetLocalPosition());  // a single item is left alone

    GameEntity& second = PickUp(kTowels, 0.3f);
    GameEntity& third = PickUp(kTowels, 0.4f);
    Frame();
    // Each leans by the curve at its place over the capacity (10), times the ratio.
    EXPECT_NEAR(single.itemTargetLocalPosition().value.z, 0.0f, 1e-6f);
    // Index 1 of 10 gives 0.1 on the straight curve, and 0.1 times 0.125 is a lean of 0.0125
    // towards negative z. Index 2 gives 0.025, so the stack bends more the higher it gets.
    EXPECT_NEAR(second.itemTargetLocalPosition().value.z, -0.1f * 0.125f, 1e-6f);
    EXPECT_NEAR(third.itemTargetLocalPosition().value.z, -0.2f * 0.125f, 1e-6f);
    // The lean moves items along z only; the height stays the sum of the items below, 0.2 + 0.3.
    EXPECT_NEAR(third.itemTargetLocalPosition().value.y, 0.5f, 1e-6f);

    player->ReplaceVelocity(glm::vec3(0.0f));
    Frame();
    // Standing still writes upright targets over the leaning ones. Without that the stack would
    // stay bent after the player stops.
    EXPECT_EQ(single.itemTargetLocalPosition().value, glm::vec3(0.0f));
    EXPECT_EQ(second.itemTargetLocalPosition().value, kUp * 0.2f);
    EXPECT_NEAR(third.itemTargetLocalPosition().value.y, 0.5f, 1e-6f);
    EXPECT_EQ(third.itemTargetLocalPosition().value.z, 0.0f);
}

TEST_F(CarriedStackTest, StandingStillAtTheTrashCanEmptiesTheStackFromTheTopOneByOne) {
    GameEntity& can = TrashCan();
    GameEntity& bottom = PickUp(kTowels, 0.2f);
    GameEntity& top = PickUp(kBottles, 0.3f);
    Frame();  // the player stood still and had items in the frame before
    Frame();
    EXPECT_TRUE(can.isPlayerInsideDetectionArea());
    EXPECT_TRUE(top.isMoveToTrashCan());
    EXPECT_FALSE(top.isByPlayer());
    EXPECT_EQ(top.itemTargetTransform().value.get(), can.transform().value.get());
    EXPECT_EQ(top.itemTargetPosition().value, glm::vec3(0.0f, 0.7f, 0.0f));
    const glm::vec3 end = glm::vec3(4.0f, 0.7f, 2.0f);
    // The top item starts at about (1, 1.2, 2.4), so the way is about 3.07 metres and the speed
    // about 6.13.
    EXPECT_NEAR(top.itemMoveSpeed().value, glm::distance(top.itemSpawnPosition().value, end) / 0.5f,
                1e-4f);
    // Just one item leaves at first, and the free slot sinks from 0.5 to 0.2 with it.
    EXPECT_EQ(player->itemsStackCount().value, 1);
    EXPECT_NEAR(player->itemsStackPosition().value.y, 0.2f, 1e-6f);
    EXPECT_FALSE(bottom.isMoveToTrashCan());

    const float firstDrop = clock.timeSinceStart();
    while (!bottom.isMoveToTrashCan()) Frame();
    // The player's drop delay is 0.25 seconds. A drop happens in the first frame at or after its
    // due time, so it may come up to one frame late but not early.
    EXPECT_GE(clock.timeSinceStart(), firstDrop + 0.25f - 1e-4f);
    EXPECT_LT(clock.timeSinceStart(), firstDrop + 0.25f + 1.0f / 60.0f);
    // With nothing left, the next due time ends the drop.
    while (player->hasPlayerDropAllItemsInHandProcess()) Frame();
    EXPECT_LT(clock.timeSinceStart(), firstDrop + 0.5f + 1.5f / 60.0f);
}

TEST_F(CarriedStackTest, WalkingOnEndsTheDropAndTheRestStaysInTheHands) {
    TrashCan();
    GameEntity& bottom = PickUp(kTowels, 0.2f);
    GameEntity& top = PickUp(kBottles, 0.3f);
    Frame();
    Frame();
    // The drop must really be under way here, or the checks below would pass without walking
    // having ended anything.
    ASSERT_TRUE(top.isMoveToTrashCan());
    player->ReplaceVelocity(glm::vec3(0.0f, 0.0f, 1.0f));
    Frame();
    Frame();
    EXPECT_FALSE(player->hasPlayerDropAllItemsInHandProcess());
    // The delay between drops is 0.25 seconds, so these frames would bring out a drop that was
    // still pending.
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_FALSE(bottom.isMoveToTrashCan());
    EXPECT_TRUE(bottom.isByPlayer());
}

TEST_F(CarriedStackTest, OnTheCansEdgeThePlayerIsOutside) {
    GameEntity& can = TrashCan(1.0f);  // the box starts at the player's x
    PickUp(kTowels, 0.2f);
    // A drop starts by the second frame when the player is inside, so a third leaves no doubt that
    // none starts here.
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_FALSE(can.isPlayerInsideDetectionArea());
    EXPECT_FALSE(player->hasPlayerDropAllItemsInHandProcess());
}

TEST_F(CarriedStackTest, ClearingTheHandsDestroysWhatIsCarriedAndNothingAlreadySent) {
    GameEntity& landed = PickUp(kTowels, 0.2f);
    GameEntity& flying = PickUp(kTowels, 0.3f, false);
    GameEntity& given = PickUp(kBottles, 0.3f);
    WaitingClient(0, kBottles, glm::vec3(1.0f, 0.0f, 3.0f));
    Frame();
    ASSERT_TRUE(given.isMoveToClientHand());
    // A turned stack makes the reset visible; an unturned one would pass the rotation check below
    // without being touched.
    player->ReplaceItemsStackRotation(glm::angleAxis(0.3f, kUp));
    player->isPlayerClearHands(true);
    Frame();
    EXPECT_FALSE(landed.isEnabled());
    EXPECT_FALSE(flying.isEnabled());
    // The given item stopped being the player's when it was served, so clearing the hands passes
    // it by and its flight to the client goes on.
    EXPECT_TRUE(given.isEnabled());
    EXPECT_EQ(player->itemsStackCount().value, 0);
    EXPECT_EQ(player->itemsStackPosition().value, glm::vec3(0.0f));
    // This quaternion constructor takes w first, so these numbers mean no rotation.
    EXPECT_EQ(player->itemsStackRotation().value, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(player->itemsInHandsState().value);
    EXPECT_FALSE(player->isPlayerClearHands());
}

}  // namespace
