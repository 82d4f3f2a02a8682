// Money carried in the hands: the magnet takes wads into the stack while it has room and
// credits them at once; they land crosswise in their slots, leave from the top while a point
// is being bought, and go with the items when the hands are cleared.

#include <glm/geometric.hpp>

#include "economy/hand_money_systems.h"
#include "economy/money_systems.h"
#include "economy/world_views.h"
#include "economy_fixture.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "player/stack/trash_can_systems.h"

namespace {

// Tests stand the player on the middle pile. With the magnet centre 1.76 m above the feet, the
// outer piles, 0.5 m to the side, are about 1.83 m from it, inside the 2 m magnet of MakePlayer.
const glm::vec3 kPiles[] = {{0, 0, 3}, {0.5f, 0, 3}, {1.0f, 0, 3}};

class HandMoneyTest : public EconomyFixture {
protected:
    // Has to run before RestingWads, which pays at `point`. The clear-hands system is added ahead
    // of the money systems, and the event and cleanup systems come last, after those whose changes
    // they handle.
    void Build() {
        Configure(R"("useFakeMoneyCollectSystem": true, "moneyMoveSpeed": 6,
                     "delaySpawnUIMoney": 0.1, "moneyMoveSpeedFromUI": 6)");
        point = &MakeBound("Point", glm::vec3(0.0f));
        point->isServicePoint(true);
        point->AddRoomIndex(0);
        point->AddServicePointsGroupIndex(0);
        point->AddServicePointIndex(0);
        point->AddClientPayAmount(15);  // three wads
        point->AddServicePointMoneySpawnPoint(glm::vec3(0, 1, 0));
        for (int k = 0; k < 3; ++k) {
            GameEntity& pile = MakeBound("Pile", kPiles[k]);
            pile.isMoneyPilePoint(true);
            pile.AddMoneyPilePointIndex(k);
            pile.AddPosition(kPiles[k]);
            pile.AddRotation(glm::quat(1, 0, 0, 0));
            // These three indices repeat those of the point above, 0, 0 and 0; the piles carry no
            // hash of the point.
            pile.AddRoomIndex(0);
            pile.AddServicePointsGroupIndex(0);
            pile.AddServicePointIndex(0);
            piles.push_back(&pile);
        }
        systems->Add<Game::PlayerClearHandsReactSystem>(game());
        systems->Add<Game::MoneySystems>(game(), config);
        systems->Add<Game::FakeMoneyCollectSystems>(game(), config);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
    }

    // Pays three wads and lets them come to rest while the player stands far off.
    std::vector<GameEntity*> RestingWads() {
        // The spawner names its point by hash code. The player must be out of reach by now, as the
        // magnet also takes wads that are still flying; the tests here leave it at z = 30, 27 m
        // from the piles.
        GameEntity& spawner = game().CreateEntity();
        spawner.isWadOfMoneySpawner(true);
        spawner.AddServicePointHash(point->hashCode().value);
        for (int frame = 0; frame < 60; ++frame) Frame();
        // Selects wads by the slot they are bound to. The frame count above is a fixed wait, so a
        // caller that depends on three wads has to check for them.
        return All(GameMatcher::MoneyPilePointHashCode());
    }

    std::vector<GameEntity*> Carried() {
        std::vector<GameEntity*> carried;
        // A stack index marks a wad as carried from the moment it is taken, so wads still flying
        // to the hand are included. One spent on a purchase has lost its index and drops out.
        for (GameEntity* wad : All(GameMatcher::WadOfMoney()))
            if (wad->hasItemStackIndex()) carried.push_back(wad);
        return carried;
    }

    GameEntity* point = nullptr;
    std::vector<GameEntity*> piles;
};

// Two slots with one already filled leave room for a single wad, though three lie in reach. The
// wad is credited in the frame it is taken, 100 + 5 = 105, and the hands then stay full for
// another 30 frames without a second credit.
TEST_F(HandMoneyTest, TheMagnetTakesWadsWhileTheHandsHaveRoomOneAtATimeWhenOneSlotIsLeft) {
    Build();
    GameEntity& player = MakePlayer(glm::vec3(0, 0, 30), 2);
    // Raises the count alone; no item entity stands behind it.
    player.ReplaceItemsStackCount(1);  // an item already in the hands
    ASSERT_EQ(RestingWads().size(), 3u);
    player.transform().value.get()->transform().position(glm::vec3(0.5f, 0, 3));
    Frame();
    EXPECT_EQ(Carried().size(), 1u);
    EXPECT_EQ(player.itemsStackCount().value, 2);
    EXPECT_EQ(Money(), 105);
    EXPECT_EQ(player.playerPickUpMoney().value, 5);
    // Full hands: the others stay on their piles.
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(Carried().size(), 1u);
    EXPECT_EQ(Money(), 105);
    // The vector is a temporary, but the entity its pointer leads to belongs to the context, so
    // the reference stays good.
    const GameEntity& carried = *Carried()[0];
    // Slots count from 0, so a wad taken when the count was 1 gets index 1.
    EXPECT_EQ(carried.itemStackIndex().value, 1);
    EXPECT_TRUE(carried.isByPlayer() && carried.isWadOfMoneyTargetToPlayer());
    int used = 0;
    for (GameEntity* pile : piles) used += pile->isMoneyPilePointUsed() ? 1 : 0;
    // Three piles were in use and taking one wad freed its pile, which leaves two.
    EXPECT_EQ(used, 2);
}

TEST_F(HandMoneyTest, ACarriedWadLandsCrosswiseExactlyInItsSlotAndShowsItsFlatModel) {
    Build();
    GameEntity& player = MakePlayer(glm::vec3(0, 0, 30));
    RestingWads();
    player.transform().value.get()->transform().position(glm::vec3(0.5f, 0, 3));
    Frame();
    std::vector<GameEntity*> carried = Carried();
    ASSERT_EQ(carried.size(), 3u);
    EXPECT_EQ(Money(), 115);
    // The stack top rises by the template's height of 0.3 for each wad: 3 x 0.3 = 0.9. It has
    // risen after one frame, before the wads have landed.
    EXPECT_NEAR(player.itemsStackPosition().value.y, 0.9f, 1e-5f);
    for (int frame = 0; frame < 60; ++frame) Frame();
    const engine::SceneObject& hand = *player.itemsStackTransform().value.get();
    for (GameEntity* wad : carried) {
        SCOPED_TRACE(wad->itemStackIndex().value);
        EXPECT_FALSE(wad->isMoveToPlayerHand());
        const engine::SceneObject& object = *wad->transform().value.get();
        EXPECT_EQ(object.transform().parent(), &hand.transform());
        // Compared without tolerance: landing has to set the slot position itself, not stop
        // somewhere near it.
        EXPECT_EQ(object.transform().localPosition(), wad->itemTargetPosition().value);
        // The dot product of two unit quaternions is 1 or -1 when they describe the same rotation,
        // hence the absolute value. The expected turn is 90 degrees about the vertical axis,
        // relative to the hand.
        EXPECT_NEAR(std::fabs(glm::dot(object.transform().localRotation(),
                                       glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)))),
                    1.0f, 1e-5f);
        // The template starts with Regular shown and Alternative hidden, so both checks fail if
        // the swap on landing does not happen.
        EXPECT_FALSE(object.Find("Regular")->activeSelf());
        EXPECT_TRUE(object.Find("Alternative")->activeSelf());
    }
}

TEST_F(HandMoneyTest, APurchaseSpendsTheTopWadEveryIntervalAndTheMoneyStaysAsItIs) {
    Build();
    GameEntity& player = MakePlayer(glm::vec3(0, 0, 30));
    RestingWads();
    player.transform().value.get()->transform().position(glm::vec3(0.5f, 0, 3));
    // Lets the wads land first, so that the purchase meets a settled stack; the next test covers
    // wads that are still in flight.
    for (int frame = 0; frame < 60; ++frame) Frame();
    ASSERT_EQ(Carried().size(), 3u);
    GameEntity& target = game().CreateEntity();
    target.isPurchaseProcess(true);
    target.AddBounds(Game::Box{glm::vec3(4, 0, 3), glm::vec3(1.0f)});
    // The first wad leaves in the very first frame of the purchase, without waiting for an
    // interval.
    Frame();
    std::vector<GameEntity*> spent = All(GameMatcher::WadOfMoneyTargetToPointOnSale());
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_FALSE(spent[0]->hasItemStackIndex());
    EXPECT_EQ(player.itemsStackCount().value, 2);
    EXPECT_TRUE(player.isSortItemsInHand());
    // The highest slot went first; the rest follow one per interval and are gone at the point.
    for (const GameEntity* wad : Carried()) EXPECT_LT(wad->itemStackIndex().value, 2);
    // The interval is 0.1 s, six frames, so two seconds leave ample time for the other two wads to
    // leave and reach the point.
    for (int frame = 0; frame < 120; ++frame) Frame();
    EXPECT_TRUE(Carried().empty());
    EXPECT_TRUE(All(GameMatcher::WadOfMoney()).empty());
    EXPECT_EQ(player.itemsStackCount().value, 0);
    // The wads were credited when they were taken, 100 + 3 x 5 = 115. Spending them moves wads and
    // lowers the stack count but does not touch the record.
    EXPECT_EQ(Money(), 115);
}

TEST_F(HandMoneyTest, WadsSpentOnTheirWayIntoTheHandLandThereAndFlyOnToThePoint) {
    Build();
    GameEntity& player = MakePlayer(glm::vec3(0, 0, 30));
    RestingWads();
    player.transform().value.get()->transform().position(glm::vec3(0.5f, 0, 3));
    // Just one frame, so the wads are taken but have not yet reached the hand.
    Frame();
    std::vector<GameEntity*> carried = Carried();
    ASSERT_EQ(carried.size(), 3u);
    GameEntity& target = game().CreateEntity();
    target.isPurchaseProcess(true);
    target.AddBounds(Game::Box{glm::vec3(4, 0, 3), glm::vec3(1.0f)});
    Frame();
    std::vector<GameEntity*> spent = All(GameMatcher::WadOfMoneyTargetToPointOnSale());
    ASSERT_EQ(spent.size(), 1u);
    GameEntity& first = *spent[0];
    // The case under test: the wad is bound for the point and for the hand at the same time.
    // Without this check the test could pass on a wad that had already landed.
    ASSERT_TRUE(first.isMoveToPlayerHand());
    // The cap keeps a wad that never lands from hanging the test; the assertion after the loop
    // reports it.
    for (int frame = 0; frame < 60 && first.isMoveToPlayerHand(); ++frame) Frame();
    ASSERT_FALSE(first.isMoveToPlayerHand());
    // Landed with its flat model, it leaves the hand at once, still on its way to the point.
    const engine::SceneObject& object = *first.transform().value.get();
    EXPECT_TRUE(object.Find("Alternative")->activeSelf());
    // A wad that stays carried ends up under the hand. This one must not, or it would go on moving
    // with the player.
    EXPECT_NE(object.transform().parent(), &player.itemsStackTransform().value.get()->transform());
    EXPECT_TRUE(first.hasPosition());
    // The wads are destroyed during these frames, so `first` and `object` are not used after this
    // line.
    for (int frame = 0; frame < 120; ++frame) Frame();
    EXPECT_TRUE(All(GameMatcher::WadOfMoney()).empty());
    EXPECT_EQ(player.itemsStackCount().value, 0);
    EXPECT_EQ(Money(), 115);
}

TEST_F(HandMoneyTest, ClearingTheHandsDestroysTheCarriedWadsAndTheCountStaysAtZero) {
    Build();
    GameEntity& player = MakePlayer(glm::vec3(0, 0, 30));
    // MakePlayer leaves out these two components, the stack rotation and the in-hands state, so
    // they are added here before the hands are cleared.
    player.AddItemsStackRotation(glm::quat(1, 0, 0, 0));
    player.AddItemsInHandsState(true);
    RestingWads();
    player.transform().value.get()->transform().position(glm::vec3(0.5f, 0, 3));
    Frame();
    ASSERT_EQ(Carried().size(), 3u);
    // Moves the player 27 m from the piles, so the magnet has nothing in reach in the frame that
    // clears the hands.
    player.transform().value.get()->transform().position(glm::vec3(0, 0, 30));
    player.isPlayerClearHands(true);
    Frame();
    // One frame is enough, even though the wads were taken just a frame earlier and are still on
    // their way to the hand.
    EXPECT_TRUE(All(GameMatcher::WadOfMoney()).empty());
    EXPECT_EQ(player.itemsStackCount().value, 0);
    // A purchase finds nothing to spend, and the count never goes below zero.
    GameEntity& target = game().CreateEntity();
    target.isPurchaseProcess(true);
    target.AddBounds(Game::Box{glm::vec3(4, 0, 3), glm::vec3(1.0f)});
    // Thirty frames are five intervals of 0.1 s, so a count lowered without a check would show
    // here as a negative number.
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(player.itemsStackCount().value, 0);
    // Clearing the hands destroys the wads but does not take back the 15 already credited.
    EXPECT_EQ(Money(), 115);
}

}  // namespace
