// The curved item flight and what each arrival does: an item lands exactly in its slot in
// the hand, reaches a client who may have gone, drops into the trash can, and settles in the
// stack at a fixed speed.

#include <cmath>

#include <glm/geometric.hpp>

#include "economy/item_flights.h"
#include "economy/items_box_systems.h"
#include "economy/money_collection.h"
#include "economy/world_views.h"
#include "economy_fixture.h"
#include "engine/scene/scene.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"

namespace {

class ItemFlightTest : public EconomyFixture {
protected:
    // Leaves out the money systems, so flights run with the box systems, events and cleanup alone.
    // Tests launch their items after this call.
    void Build(const std::string& members = "") {
        Configure(members);
        systems->Add<Game::ItemsBoxSystems>(game(), config);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
    }

    // A towel at `from`, sent to `target` plus `offset` with the flag `start` sets, in
    // itemMoveSpeed seconds as every starter does.
    GameEntity& Launch(glm::vec3 from, engine::SceneObject& target, glm::vec3 offset,
                       void (*start)(GameEntity&)) {
        engine::SceneObject& object = scene.Instantiate(*Template("towel.json"));
        object.transform().position(from);
        // The template names a TowelRoll; looking it up as Game::Item finds it through its base
        // type.
        auto* view = object.GetBehaviour<Game::Item>();
        GameEntity& item = game().CreateEntity();
        view->Init(item);
        item.isItem(true);
        // `start` is a plain function pointer, so the lambdas passed in cannot capture. It runs
        // before the flight components are added and sets nothing but the flags that say whose
        // flight this is.
        start(item);
        item.AddItemStackHeight(view->Height());
        item.AddItemStackIndex(0);
        // The current position, the spawn position and the virtual move position all begin at the
        // same point, so the flight has no step at its start.
        item.AddPosition(from);
        item.AddItemSpawnPosition(from);
        item.AddItemVirtualMovePosition(from);
        item.AddItemTargetTransform(engine::ObjectRef(target));
        item.AddItemTargetPosition(offset);
        // Despite its name the component holds a duration: distance divided by the configured
        // speed. The offset is added along world axes, without the target's rotation, so a turned
        // target gives the right length here when the offset lies along the turning axis.
        item.AddItemMoveSpeed(glm::distance(target.transform().position() + offset, from) /
                              config.ItemMoveSpeed());
        // The view implements three listener interfaces, and each cast picks the one to register.
        // Through them a change of the entity's components reaches the scene object.
        item.AddPositionListener(static_cast<IPositionListener*>(view));
        item.AddRotationListener(static_cast<IRotationListener*>(view));
        item.AddLocalPositionListener(static_cast<ILocalPositionListener*>(view));
        return item;
    }
};

TEST_F(ItemFlightTest, AnItemArcsIntoTheHandInFortyTwoFramesAndSitsExactlyInItsSlot) {
    Build();
    engine::SceneObject& hand = scene.Create("Hand");
    hand.transform().position(glm::vec3(4, 1, 0));
    // The hand is turned about the vertical axis and the slot lies on that axis, so the slot's
    // world position is (4, 1.5, 0) whatever the angle.
    hand.transform().rotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 slot(0, 0.5f, 0);
    GameEntity& item = Launch(glm::vec3(0, 1.5f, 0), hand, slot, [](GameEntity& e) {
        e.isByPlayer(true);
        e.isMoveToPlayerHand(true);
    });
    // Start and end have the same height, so the item's rise above its start is the height of the
    // arc itself.
    const glm::vec3 start(0, 1.5f, 0), end(4, 1.5f, 0);
    const float d0 = glm::distance(start, end);
    // In the first frame the progress is 0: the item stands at its start.
    Frame();
    EXPECT_LT(glm::distance(item.position().value, start), 1e-5f);
    float peak = 0.0f;
    int frames = 1;
    // The peak is read before each step, so the landed position is not measured. `frames` starts
    // at 1 for the frame already run above, and the cap of 100 ends a flight that never lands.
    while (item.isMoveToPlayerHand() && frames < 100) {
        peak = std::max(peak, At(item).y - start.y);
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 42);
    // For this 4 m flight the expected peak is 4/9 x 4, about 1.78 m, with 0.2 m allowed because
    // the arc is sampled once a frame and may miss its top.
    EXPECT_NEAR(peak, 4.0f / 9.0f * d0, 0.05f * d0);
    // Landed: under the hand, exactly at the slot, turned with the hand.
    engine::SceneObject& object = *item.transform().value.get();
    EXPECT_EQ(object.transform().parent(), &hand.transform());
    EXPECT_EQ(object.transform().localPosition(), slot);
    EXPECT_EQ(item.itemLocalHoldPosition().value, slot);
    EXPECT_NEAR(std::fabs(glm::dot(object.transform().rotation(), hand.transform().rotation())),
                1.0f, 1e-5f);
    // One more frame shows that nothing goes on moving the item once it has landed.
    Frame();
    EXPECT_EQ(object.transform().localPosition(), slot);
}

TEST_F(ItemFlightTest, AClientWhoHasGoneLeavesTheItemFlyingToTheLastSpotWithoutAGotItem) {
    Build();
    // Both passes share one world. That works because the item of the first pass is gone by its
    // end and the second makes a client and an item of its own.
    for (const bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "client stays" : "client goes");
        GameEntity& client = MakeBound("Client", glm::vec3(3, 0, 0));
        engine::SceneObject& clientObject = *client.transform().value.get();
        GameEntity& item = Launch(glm::vec3(0, 1, 0), clientObject, glm::vec3(0, 0.88f, 0),
                                  [](GameEntity& e) { e.isMoveToClientHand(true); });
        // The item knows its client by hash code, so the client's entity can disappear while the
        // item still refers to it.
        item.AddClientId(client.hashCode().value);
        // Ten frames put the item well under way, so the client leaves in mid-flight and the
        // target's last position is already known.
        for (int frame = 0; frame < 10; ++frame) Frame();
        if (!stays) {
            scene.Destroy(&clientObject);
            client.Destroy();
        }
        glm::vec3 last = item.position().value;
        bool gotItem = false;
        int frames = 0;
        while (item.isEnabled() && frames < 100) {
            // Read before the step, because the item may be destroyed during it; afterwards `last`
            // still holds where it was one frame earlier.
            last = item.position().value;
            // The frame is run in its separate parts so that the got-item flag can be read between
            // Execute and Cleanup, before cleanup has a chance to remove it.
            systems->Execute();
            // Keeps the flag once it has been seen, and tests isEnabled first so that a destroyed
            // client is not asked for it.
            gotItem = gotItem || (client.isEnabled() && client.isClientGotItem());
            systems->Cleanup();
            scene.EndFrame();
            ++frames;
        }
        EXPECT_FALSE(item.isEnabled());
        EXPECT_FALSE(std::isnan(last.x));
        // `last` is one step short of the arrival, so the tolerance of 0.4 m has to cover that
        // step.
        EXPECT_LT(glm::distance(last, glm::vec3(3, 0.88f, 0)), 0.4f);
        EXPECT_EQ(gotItem, stays);
    }
}

TEST_F(ItemFlightTest, AFlightOfNoLengthArrivesAtOnceAndTheTrashCanSwallowsItems) {
    Build();
    engine::SceneObject& hand = scene.Create("Hand");
    hand.transform().position(glm::vec3(1, 1, 1));
    GameEntity& item = Launch(glm::vec3(1, 1, 1), hand, glm::vec3(0.0f), [](GameEntity& e) {
        e.isByPlayer(true);
        e.isMoveToPlayerHand(true);
    });
    // Start and target coincide, so the duration is 0 divided by the speed, exactly 0. Progress
    // computed as elapsed time over duration would then be 0/0, which is what the NaN checks below
    // look for.
    EXPECT_EQ(item.itemMoveSpeed().value, 0.0f);
    Frame();
    EXPECT_FALSE(item.isMoveToPlayerHand());
    const glm::vec3 at = item.transform().value.get()->transform().position();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(at.z));
    EXPECT_EQ(at, glm::vec3(1, 1, 1));

    engine::SceneObject& can = scene.Create("Can");
    can.transform().position(glm::vec3(-2, 0, 0));
    GameEntity& dropped = Launch(glm::vec3(0, 1, 0), can, glm::vec3(0, 0.6f, 0),
                                 [](GameEntity& e) { e.isMoveToTrashCan(true); });
    // Taken after the first item has landed, so the comparison covers the item dropped into the
    // can alone.
    const int money = Money();
    for (int frame = 0; frame < 60 && dropped.isEnabled(); ++frame) Frame();
    EXPECT_FALSE(dropped.isEnabled());
    EXPECT_EQ(Money(), money);
}

TEST_F(ItemFlightTest, CarriedItemsFloatToTheirPlacesAtAFixedSpeedAndStopThere) {
    Build();
    // A bare entity with no scene object or view: the movement is checked purely on its
    // components.
    GameEntity& item = game().CreateEntity();
    item.isItem(true);
    item.isByPlayer(true);
    item.AddLocalPosition(glm::vec3(0, 0, 1));
    item.AddItemTargetLocalPosition(glm::vec3(0.0f));
    Frame(0.1);
    // Half a metre in 0.1 s is 5 m/s.
    EXPECT_NEAR(item.localPosition().value.z, 0.5f, 1e-5f);
    // At 5 m/s this frame would cover 0.75 m with 0.5 m left, so the exact zero shows that the
    // step is cut off at the target.
    Frame(0.15);
    EXPECT_EQ(item.localPosition().value, glm::vec3(0.0f));
    // A wad in the hands does not float.
    GameEntity& wad = game().CreateEntity();
    // Same components and flags as above, but marked as a wad instead of an item, and that alone
    // keeps it where it is.
    wad.isWadOfMoney(true);
    wad.isByPlayer(true);
    wad.AddLocalPosition(glm::vec3(0, 0, 1));
    wad.AddItemTargetLocalPosition(glm::vec3(0.0f));
    Frame(0.1);
    EXPECT_EQ(wad.localPosition().value, glm::vec3(0, 0, 1));
}

}  // namespace

// Run by hand, since no group runs them: when the player walks off, an item on its way to the
// hand drops straight into its slot; a wad flown to the player the old way frees its slot and
// credits once.
TEST_F(ItemFlightTest, SparePlayerFlightsDoWhatTheyPromiseWhenRunByHand) {
    // Build is not used, so the box systems are absent and nothing flies the item; the abort
    // system is what has to bring it to its slot.
    Configure();
    systems->Add<Game::AbortMoveItemToPlayerHandReactSystem>(game());
    systems->Add<Game::WadOfMoneyMoveToPlayerProcessSystem>(game(), config);
    systems->Add<GameEventSystems>(contexts());
    systems->Add<GameCleanupSystems>(contexts());
    systems->Initialize();

    GameEntity& player = MakePlayer();
    // The player starts out stopped so that clearing the flag later is a change, which is what a
    // reacting system responds to.
    player.isStopped(true);
    engine::SceneObject& hand = *player.itemsStackTransform().value.get();
    const glm::vec3 slot(0, 0.5f, 0);
    GameEntity& item = Launch(glm::vec3(5, 1, 0), hand, slot, [](GameEntity& e) {
        e.isByPlayer(true);
        e.isMoveToPlayerHand(true);
    });
    GameEntity& pile = MakeBound("Pile", glm::vec3(0.0f));
    pile.isMoneyPilePointUsed(true);
    GameEntity& wad = MakeBound("Wad", glm::vec3(0, 0.88f, 3));
    wad.AddMoneyPilePointHashCode(pile.hashCode().value);
    wad.AddPosition(glm::vec3(0, 0.88f, 3));
    wad.AddRotation(glm::quat(1, 0, 0, 0));
    wad.AddMoveSpeed(1.0f);  // metres a frame
    wad.AddTurnSpeed(0.5f);
    wad.isWadOfMoneyTargetToPlayer(true);
    Frame();
    // While the player stands, the item keeps its target. The wad meanwhile has taken the first of
    // its three steps.
    EXPECT_TRUE(item.hasItemTargetTransform());
    const int before = Money();

    player.isStopped(false);
    // The second frame of the wad and the first in which the player walks.
    Frame();
    EXPECT_FALSE(item.hasItemTargetTransform());
    EXPECT_FALSE(item.hasItemTargetPosition());
    EXPECT_EQ(item.transform().value.get()->transform().parent(), &hand.transform());
    // The hand is at (0, 1, 0.4), so the slot is at (0, 1.5, 0.4) in the world.
    EXPECT_LT(glm::distance(At(item), hand.transform().position() + slot), 1e-5f);
    // A metre a frame from three metres away: it arrives with the third step.
    EXPECT_TRUE(wad.isEnabled());
    Frame();
    EXPECT_FALSE(wad.isEnabled());
    // Arrival frees the pile through the hash code the wad carries, and credits the same value to
    // the money record and to the player's own tally.
    EXPECT_FALSE(pile.isMoneyPilePointUsed());
    EXPECT_EQ(Money(), before + config.WadOfMoneyValue());
    EXPECT_EQ(player.playerPickUpMoney().value, config.WadOfMoneyValue());
}
