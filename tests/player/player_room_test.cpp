// The player's room: where a run starts, the room that follows the saved one, the pick-up
// label's timing, and the areas the player is found standing in.

#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "player/player_systems.h"
#include "player_scene.h"

namespace {

// Runs the player's systems on one player object. Tests write components or move the scene object
// between frames, and the next Frame() lets the systems react. The scene is loaded before the
// systems are initialised, and the player is looked up last, because First throws when no entity
// matches.
class PlayerRoomTest : public playertest::PlayerSceneFixture {
protected:
    PlayerRoomTest() {
        LoadScene(playertest::PlayerObject());
        systems->Add<Game::PlayerSystems>(game(), contexts().input(), config);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
        player = &First(GameMatcher::Player());
    }
    // The player data record as loading leaves it, with this saved room.
    void SavedRoom(int room) {
        // The flag has to be set first: the next line dereferences the entity that carries it.
        game().isStaticCurrentPlayerData(true);
        game().currentPlayerDataEntity()->ReplacePlayerGameRoom(room);
    }
    // Room points lie 10 apart on x, so a position alone tells which room the player was put in:
    // index 2 gives (20, 0, -3).
    GameEntity& Room(int index) {
        GameEntity& room = game().CreateEntity();
        room.isRoom(true);
        room.AddRoomIndex(index);
        room.AddRoomPlayerPoint(glm::vec3(10.0f * float(index), 0.0f, -3.0f));
        return room;
    }
    void WorldLoaded() {
        GameEntity& world = game().CreateEntity();
        world.isWorld(true);
        world.isWorldCompleteLoad(true);
    }
    engine::SceneObject& playerObject() { return *scene.Find("Player"); }

    GameConfig config;
    GameEntity* player = nullptr;
};

TEST_F(PlayerRoomTest, OnceTheWorldHasLoadedTheRunStartsInTheSavedRoom) {
    // Four rooms with the saved one in the middle, so that neither the first nor the last room
    // built can pass for it.
    for (int index = 0; index < 4; ++index) Room(index);
    SavedRoom(2);
    Frame();
    EXPECT_EQ(player->roomIndex().value, 2);  // the record was read
    // The index follows the record at once, but the player keeps its authored place until the
    // world has loaded.
    EXPECT_EQ(playerObject().transform().position(), glm::vec3(1.0f, 0.0f, 2.0f));
    WorldLoaded();
    Frame();
    EXPECT_EQ(player->position().value, glm::vec3(20.0f, 0.0f, -3.0f));
    // The move has to reach both the position component and the scene object, since other tests
    // here place the player through the object alone.
    EXPECT_EQ(playerObject().transform().position(), glm::vec3(20.0f, 0.0f, -3.0f));
    EXPECT_EQ(player->roomIndex().value, 2);
}

// Only room 0 exists, so there is no point to move to for room 3. The index still takes the saved
// 3; only the move is left out.
TEST_F(PlayerRoomTest, ASavedRoomThatWasNotBuiltLeavesThePlayerWhereTheSceneHasIt) {
    Room(0);
    SavedRoom(3);
    WorldLoaded();
    Frame();
    EXPECT_EQ(playerObject().transform().position(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(player->roomIndex().value, 3);
}

TEST_F(PlayerRoomTest, EnteringAnotherRoomMovesTheRoomIndexAndEmptiesTheHands) {
    SavedRoom(0);
    // This frame settles the player in room 0, so that the later change to 1 counts as entering
    // another room.
    Frame();
    player->ReplaceItemsStackCount(2);
    Frame();
    // Without items in hand first, the zero count checked at the end would prove nothing.
    ASSERT_TRUE(player->itemsInHandsState().value);
    game().currentPlayerDataEntity()->ReplacePlayerGameRoom(1);
    Frame();
    EXPECT_EQ(player->roomIndex().value, 1);
    EXPECT_EQ(player->itemsStackCount().value, 0);
    EXPECT_FALSE(player->itemsInHandsState().value);
}

// The timer holds a point in time, not a duration, and the fade value is what is left until then.
// A pick-up seen at time t sets the timer to t + 2, and the fade value starts at 2.
TEST_F(PlayerRoomTest, EachPickUpRestartsTheLabelWhichFadesToZeroAtItsDeadline) {
    while (clock.timeSinceStart() < 10.0f) Frame();
    player->ReplacePlayerPickUpMoney(5);  // collected late in the frame
    Frame();
    const float deadline = clock.timeSinceStart() + 2.0f;
    EXPECT_EQ(player->playerPickUpMoneyTimer().value, deadline);
    EXPECT_EQ(player->playerPickUpMoneyFadeValue().value, 2.0f);

    while (clock.timeSinceStart() < 11.0f) Frame();
    // About a second of the two has gone by, so roughly 1 is left; the margin covers the length of
    // a frame.
    EXPECT_LT(player->playerPickUpMoneyFadeValue().value, 1.1f);
    player->ReplacePlayerPickUpMoney(10);
    Frame();
    EXPECT_EQ(player->playerPickUpMoneyFadeValue().value, 2.0f);
    const float moved = player->playerPickUpMoneyTimer().value;
    // The second pick-up is seen just after 11, so its deadline is just after 13. The first one,
    // just after 12, no longer counts.
    EXPECT_NEAR(moved, 13.0f, 0.05f);

    // The amount must last through the old deadline and up to the new one. The loop ends with the
    // first frame whose time reaches the deadline, and that same frame clears the label.
    while (clock.timeSinceStart() < moved) {
        EXPECT_EQ(player->playerPickUpMoney().value, 10);
        Frame();
    }
    EXPECT_EQ(player->playerPickUpMoney().value, 0);
    EXPECT_EQ(player->playerPickUpMoneyFadeValue().value, 0.0f);
    EXPECT_FALSE(player->hasPlayerPickUpMoneyTimer());
}

// With a label time of 0 the deadline is the current time, so one frame both sets it and finds it
// reached.
TEST_F(PlayerRoomTest, ALabelTimeOfZeroEndsTheLabelInTheFrameAfterThePickUp) {
    player->ReplacePlayerShowPickUpMoneyLabelTime(0.0f);
    Frame();
    player->ReplacePlayerPickUpMoney(5);
    Frame();
    EXPECT_EQ(player->playerPickUpMoney().value, 0);
    EXPECT_EQ(player->playerPickUpMoneyFadeValue().value, 0.0f);
    player->ReplacePlayerPickUpMoney(-5);  // no deadline for nothing picked up
    Frame();
    EXPECT_FALSE(player->hasPlayerPickUpMoneyTimer());
}

// The four targets found by standing in their box: the same rule, a row each.
TEST_F(PlayerRoomTest, TargetsAreFlaggedWhileThePlayerStandsStrictlyInsideTheirBox) {
    struct Target {
        const char* kind;
        int roomOffset;  // the target's room against the player's
        // Gives the target its kind and a state. With onSale false the state is one that fails the
        // kind's test; the desk has no state and ignores the argument.
        std::function<void(GameEntity&, bool onSale)> make;
    };
    const Target targets[] = {
        {"point", 0,
         [](GameEntity& e, bool onSale) {
             e.isServicePoint(true);
             e.ReplaceServicePointState(onSale ? Game::ServicePointState::OnSale
                                               : Game::ServicePointState::ReadyToUse);
         }},
        {"group", 0,
         [](GameEntity& e, bool onSale) {
             e.isServicePointsGroup(true);
             e.ReplaceServicePointsGroupState(onSale ? Game::ServicePointsGroupState::OnSale
                                                     : Game::ServicePointsGroupState::Open);
         }},
        {"next room", 1,
         [](GameEntity& e, bool onSale) {
             e.isRoom(true);
             e.ReplaceRoomState(onSale ? Game::RoomState::OnSale : Game::RoomState::Purchased);
         }},
        {"desk", 0, [](GameEntity& e, bool) { e.isAssistantHiringDesk(true); }},
    };
    // With the player in room 0, a target's offset is also its room index.
    player->ReplaceRoomIndex(0);
    for (const Target& kind : targets) {
        SCOPED_TRACE(kind.kind);
        // A box from x 0 to 2 and z 1 to 3, and the player at (1, 0, 2), high above the floor.
        GameEntity& target = game().CreateEntity();
        target.AddRoomIndex(kind.roomOffset);
        // The extents are half sizes: x runs from 1 - 1 = 0 to 1 + 1 = 2. The box reaches only 0.1
        // up while the player is at 5, so height cannot be part of the test.
        target.AddBounds(Game::Box{glm::vec3(1.0f, 0.0f, 2.0f), glm::vec3(1.0f, 0.1f, 1.0f)});
        kind.make(target, true);
        playerObject().transform().position(glm::vec3(1.0f, 5.0f, 2.0f));
        Frame();
        EXPECT_TRUE(target.isPlayerInsideDetectionArea());
        playerObject().transform().position(glm::vec3(0.0f, 0.0f, 2.0f));  // on the edge
        Frame();
        EXPECT_FALSE(target.isPlayerInsideDetectionArea());
        // Just inside both far edges, 1.9 < 2 and 2.9 < 3. The flag must also come back after
        // having been cleared.
        playerObject().transform().position(glm::vec3(1.9f, 0.0f, 2.9f));
        Frame();
        EXPECT_TRUE(target.isPlayerInsideDetectionArea());
        // A target that fails its test keeps its flag, wherever the player goes.
        if (std::string(kind.kind) != "desk") {
            kind.make(target, false);
            playerObject().transform().position(glm::vec3(9.0f, 0.0f, 9.0f));
            Frame();
            EXPECT_TRUE(target.isPlayerInsideDetectionArea());
            // Puts the target back on sale, so that the room is the only thing that fails in the
            // next step.
            kind.make(target, true);
        }
        target.ReplaceRoomIndex(kind.roomOffset + 1);
        playerObject().transform().position(glm::vec3(9.0f, 0.0f, 9.0f));
        Frame();
        EXPECT_TRUE(target.isPlayerInsideDetectionArea());
        // Leaves the next kind to be tested without this target around.
        target.Destroy();
    }
}

// All three boxes are centred on the authored place of the player, (1, 0, 2), which this test
// never changes. The flat one spans x from 1 to 1, and a strict comparison puts nothing between
// equal edges.
TEST_F(PlayerRoomTest, OverlappingBoxesAreFlaggedTogetherAndAnEmptyBoxHoldsNoOne) {
    player->ReplaceRoomIndex(0);
    auto make = [&](glm::vec3 extents) -> GameEntity& {
        GameEntity& group = game().CreateEntity();
        group.isServicePointsGroup(true);
        group.AddRoomIndex(0);
        group.AddServicePointsGroupState(Game::ServicePointsGroupState::OnSale);
        group.AddBounds(Game::Box{glm::vec3(1.0f, 0.0f, 2.0f), extents});
        return group;
    };
    GameEntity& wide = make(glm::vec3(3.0f, 1.0f, 3.0f));
    GameEntity& narrow = make(glm::vec3(0.5f, 1.0f, 0.5f));
    GameEntity& flat = make(glm::vec3(0.0f, 1.0f, 3.0f));
    Frame();
    EXPECT_TRUE(wide.isPlayerInsideDetectionArea());
    EXPECT_TRUE(narrow.isPlayerInsideDetectionArea());
    EXPECT_FALSE(flat.isPlayerInsideDetectionArea());
}

}  // namespace
