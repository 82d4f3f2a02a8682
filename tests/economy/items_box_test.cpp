// Item boxes: the player charges items by standing still in a box's area, one per interval
// while the hands have room; an assistant at its box takes items until its hands are full.

#include <glm/geometric.hpp>

#include "economy/items_box_systems.h"
#include "economy/world_views.h"
#include "economy_fixture.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"

namespace {

const glm::vec3 kUp(0, 1, 0);

class ItemsBoxTest : public EconomyFixture {
protected:
    void Build() {
        // With a charge speed of 1 and the boxes' pickup time of 1, an item takes one second, four
        // frames of 0.25. Quarters are exact in binary, so the tests can compare progress with
        // EXPECT_EQ.
        Configure(R"("playerChargeSpeed": 1)");
        systems->Add<Game::ItemsBoxSystems>(game(), config);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
    }

    // A box of towels whose area is 2 m square round `centre`, in `room`.
    GameEntity& MakeBox(glm::vec3 centre, int room = 0) {
        GameEntity& box = MakeBound("Box", centre);
        // A child of the box, 1 m above its centre. Items start here, so a box at the origin
        // launches them from (0, 1, 0).
        engine::SceneObject& spawn = scene.Create("Spawn", box.transform().value.get());
        spawn.transform().localPosition(glm::vec3(0, 1, 0));
        box.isItemsBox(true);
        box.AddRoomIndex(room);
        box.AddItemPrefab(Template("towel.json"));
        box.AddItemType(Game::ItemType::TowelRoll);
        box.AddTimeToPickupItem(1.0f);
        box.AddItemsBoxSpawnItemPoint(engine::ObjectRef(spawn));
        // The second value is half the size: a box at the origin reaches from -1 to 1 along x and
        // z.
        box.AddBounds(Game::Box{centre, glm::vec3(1.0f)});
        return box;
    }

    // Counts items from the moment they are made, so those still flying to a hand are included.
    std::vector<GameEntity*> Items() { return All(GameMatcher::Item()); }
};

TEST_F(ItemsBoxTest, StandingStrictlyInsideABoxOfTheRoomChargesOneItemPerInterval) {
    struct Case {
        const char* where;
        glm::vec3 at;
        int room;
        bool charges;
    };
    // The inside case stands at a height of 3, above the box's half size of 1, and still charges:
    // height does not count. An x of exactly 1 lies on the edge and is outside. The last case
    // stands well inside, but the box is in room 1 and MakePlayer puts the player in room 0.
    const Case cases[] = {{"inside", {0.5f, 3.0f, 0.2f}, 0, true},
                          {"on the edge", {1.0f, 0.0f, 0.0f}, 0, false},
                          {"in another room's box", {0.5f, 0.0f, 0.2f}, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The old systems go first, because they refer to the scene and contexts replaced below.
        // The new contexts have no money record, which this test does not need.
        systems = std::make_unique<ecs::Systems>();
        scene.Clear();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        Build();
        GameEntity& box = MakeBox(glm::vec3(0.0f), c.room);
        GameEntity& player = MakePlayer(c.at);
        // Set after Build has initialised the systems, so they see the player come to a stop.
        player.isStopped(true);
        // The stop frame counts: the item comes when the frame times reach the interval.
        for (const float progress : {0.25f, 0.5f, 0.75f}) {
            Frame(0.25);
            // A box that has never charged may lack the process component, which is read here as
            // 0.
            EXPECT_EQ(box.hasItemsBoxProcess() ? box.itemsBoxProcess().value : 0.0f,
                      c.charges ? progress : 0.0f);
        }
        EXPECT_TRUE(Items().empty());
        // The fourth quarter brings the time to 1.0, and the item appears in this same frame.
        Frame(0.25);
        if (!c.charges) {
            EXPECT_TRUE(Items().empty());
            continue;
        }
        ASSERT_EQ(Items().size(), 1u);
        // The timer still shows full in the frame that hands out the item; it does not drop to 0
        // until the next one.
        EXPECT_FLOAT_EQ(box.itemsBoxProcess().value, 1.0f);
        const GameEntity& item = *Items()[0];
        EXPECT_TRUE(item.isByPlayer() && item.isMoveToPlayerHand());
        EXPECT_EQ(item.itemsBoxHash().value, box.hashCode().value);
        EXPECT_EQ(item.itemType().value, Game::ItemType::TowelRoll);
        EXPECT_EQ(item.itemStackIndex().value, 0);
        // The item is sent to the stack top as it was before, offset 0, and the top then moves up
        // by the towel's height of 0.25 for the next item.
        EXPECT_EQ(item.itemTargetPosition().value, glm::vec3(0.0f));
        EXPECT_FLOAT_EQ(item.itemStackHeight().value, 0.25f);
        EXPECT_EQ(item.itemSpawnPosition().value, glm::vec3(0, 1, 0));
        EXPECT_EQ(player.itemsStackCount().value, 1);
        EXPECT_EQ(player.itemsStackPosition().value, kUp * 0.25f);
        // The next interval starts from 0 in the next frame.
        Frame(0.25);
        EXPECT_FLOAT_EQ(box.itemsBoxProcess().value, 0.25f);
    }
}

// The areas span x from -1.5 to 0.5 and from -0.5 to 1.5, so a player at 0 is strictly inside
// both. Each box runs its own timer, and both hand out an item in the fourth frame.
TEST_F(ItemsBoxTest, TwoBoxesChargeTogetherAndOneMoveStopsBoth) {
    Build();
    GameEntity& left = MakeBox(glm::vec3(-0.5f, 0, 0));
    GameEntity& right = MakeBox(glm::vec3(0.5f, 0, 0));
    GameEntity& player = MakePlayer(glm::vec3(0.0f));
    player.isStopped(true);
    for (int frame = 0; frame < 4; ++frame) Frame(0.25);
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_EQ(player.itemsStackCount().value, 2);
    // Starts the next interval, so that there is progress for the move to cancel.
    Frame(0.25);
    player.isStopped(false);
    Frame(0.25);
    for (GameEntity* box : {&left, &right}) {
        // Walking off removes the delay, clears the charging state and sets the progress back to
        // 0, rather than pausing at the quarter already reached.
        EXPECT_FALSE(box->hasDelay());
        EXPECT_FALSE(box->itemsBoxProcessState().value);
        EXPECT_EQ(box->itemsBoxProcess().value, 0.0f);
    }
    // Items already made fly on and stay counted.
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_EQ(player.itemsStackCount().value, 2);
}

// Both boxes are due in the fourth frame, but the hands hold one item. The first box fills them
// and the pass stops there, before the second box is updated.
TEST_F(ItemsBoxTest, AFullStackEndsThePassAndLeavesTheTimerFullUntilThePlayerMoves) {
    Build();
    GameEntity& first = MakeBox(glm::vec3(-0.5f, 0, 0));
    GameEntity& second = MakeBox(glm::vec3(0.5f, 0, 0));
    GameEntity& player = MakePlayer(glm::vec3(0.0f), 1);
    player.isStopped(true);
    for (int frame = 0; frame < 4; ++frame) Frame(0.25);
    ASSERT_EQ(Items().size(), 1u);
    // The delay is gone although the progress stays at 1 and the state stays on: the box shows
    // full but no longer counts.
    EXPECT_FALSE(first.hasDelay());
    EXPECT_EQ(first.itemsBoxProcess().value, 1.0f);
    EXPECT_TRUE(first.itemsBoxProcessState().value);
    // The second box was skipped in that frame: it keeps its last progress.
    EXPECT_FLOAT_EQ(second.itemsBoxProcess().value, 0.75f);
    // Two more seconds, two full intervals, without another item.
    for (int frame = 0; frame < 8; ++frame) Frame(0.25);
    EXPECT_EQ(Items().size(), 1u);
    // Room in the hands again does not restart charging while the player stands.
    player.ReplaceItemsStackCount(0);
    // Charging begins when the player comes to a stop, not when room appears, so emptying the
    // hands alone changes nothing.
    for (int frame = 0; frame < 8; ++frame) Frame(0.25);
    EXPECT_EQ(Items().size(), 1u);
    // Stopping with full hands starts nothing.
    player.ReplaceItemsStackCount(1);
    player.isStopped(false);
    // A frame has to run between walking and stopping; set back to back, the two changes would
    // leave the systems no frame in which the player moves.
    Frame();
    player.isStopped(true);
    Frame();
    EXPECT_FALSE(first.hasDelay());
    EXPECT_FALSE(first.itemsBoxProcessState().value);
}

TEST_F(ItemsBoxTest, ThePanelsMirrorThePlayersStackButNoAssistants) {
    Build();
    // Made without a count or a maximum. The test reads both after one frame, so the panel has to
    // receive them from the systems.
    GameEntity& panel = game().CreateEntity();
    panel.isItemsBoxPersonalUI(true);
    GameEntity& player = MakePlayer(glm::vec3(0.0f), 4);
    Frame();
    EXPECT_EQ(panel.itemsStackCount().value, 0);
    EXPECT_EQ(panel.itemsStackMax().value, 4);
    player.ReplaceItemsStackCount(3);
    // Carries 9 of 9, numbers unlike the player's 3 of 4, so a panel that copied the assistant
    // would be noticed.
    GameEntity& assistant = MakeBound("Assistant", glm::vec3(0.0f));
    assistant.isAssistant(true);
    assistant.AddItemsStackCount(9);
    assistant.AddItemsStackMax(9);
    Frame();
    EXPECT_EQ(panel.itemsStackCount().value, 3);
    EXPECT_EQ(panel.itemsStackMax().value, 4);
}

TEST_F(ItemsBoxTest, AnAssistantTakesAnItemPerIntervalUntilFullOrItsBoxIsGone) {
    Build();
    GameEntity& box = MakeBox(glm::vec3(0.0f));
    // The return type is written out because a deduced one would drop the reference and try to
    // return the entity by value.
    const auto makeAssistant = [this](int capacity, int boxHash) -> GameEntity& {
        GameEntity& assistant = MakeBound("Assistant", glm::vec3(0, 0, -1));
        engine::SceneObject& hand = scene.Create("Hand", assistant.transform().value.get());
        assistant.isAssistant(true);
        assistant.AddItemsStackTransform(engine::ObjectRef(hand));
        assistant.AddItemsStackPosition(glm::vec3(0.0f));
        assistant.AddItemsStackCount(0);
        assistant.AddItemsStackMax(capacity);
        assistant.AddTimeToPickupItem(0.5f);
        assistant.AddItemsBoxHash(boxHash);
        assistant.isAssistantStatePickupItems(true);
        // The wait starts at its full 0.5 s, so the first item takes two frames of 0.25, the same
        // as each later one.
        assistant.AddAssistantWaitPickupNextItem(0.5f);
        return assistant;
    };
    GameEntity& assistant = makeAssistant(2, box.hashCode().value);
    Frame(0.25);
    EXPECT_TRUE(Items().empty());
    Frame(0.25);
    ASSERT_EQ(Items().size(), 1u);
    const GameEntity& item = *Items()[0];
    EXPECT_TRUE(item.isByAssistant() && item.isMoveToAssistantHand());
    EXPECT_EQ(item.assistantId().value, assistant.hashCode().value);
    Frame(0.25);
    EXPECT_EQ(Items().size(), 1u);
    Frame(0.25);
    EXPECT_EQ(Items().size(), 2u);
    // The second item fills the capacity of 2, and in that same frame the assistant drops its
    // pickup state and its timer and goes on to look for a client.
    EXPECT_FALSE(assistant.isAssistantStatePickupItems());
    EXPECT_FALSE(assistant.hasAssistantWaitPickupNextItem());
    EXPECT_TRUE(assistant.isAssistantStateFindClient());

    // A box that no longer exists ends the pickup with nothing taken.
    GameEntity& stranded = makeAssistant(2, 12345);
    // With no wait left the pickup is due in the next frame, so the lookup of the absent box
    // happens there.
    stranded.ReplaceAssistantWaitPickupNextItem(0.0f);
    EXPECT_NO_THROW(Frame());
    // The two items are those of the first assistant; the stranded one adds none, yet still moves
    // on to the next state instead of waiting for ever.
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_FALSE(stranded.isAssistantStatePickupItems());
    EXPECT_TRUE(stranded.isAssistantStateFindClient());
}

}  // namespace
