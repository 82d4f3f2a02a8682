// What a room builds once, from its authored fields: its zones and desk, its groups and
// points, its item boxes and its assistant tiers and upgrade ladders.

#include "world/room_view.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class RoomBuilderTest : public WorldFixture {
protected:
    // Counts the living entities that carry the component, over both rooms together, so one per
    // room reads as 2. The cast lets the unsigned count be compared with plain int literals.
    int CountOf(int component) {
        return int(game().GetGroup(GameMatcher::AllOf({component})).count());
    }
};

TEST_F(RoomBuilderTest, EveryRoomGetsItsZonesDeskTrashCanAndDoorAndEveryPointItsGroupsPay) {
    Open();
    EXPECT_EQ(CountOf(GameComponentsLookup::ClientSpawnZone), 2);
    EXPECT_EQ(CountOf(GameComponentsLookup::ClientWaitingArea), 2);
    EXPECT_EQ(CountOf(GameComponentsLookup::AssistantSpawnZone), 2);
    EXPECT_EQ(CountOf(GameComponentsLookup::AssistantHiringDesk), 2);
    EXPECT_EQ(CountOf(GameComponentsLookup::TrashCan), 2);
    EXPECT_EQ(CountOf(GameComponentsLookup::EntranceDoor), 2);
    EXPECT_EQ(CountOf(GameComponentsLookup::MoneyPilePoint), 5 * 16);  // sixteen slots a point
    // The number is not the index: this group has index 0 within its room and still carries number
    // 2.
    EXPECT_EQ(Group(1, 0).servicePointsGroupNumber().value, 2);
    for (int index : {0, 1}) {
        EXPECT_EQ(Point(0, 0, index).clientPayAmount().value, 10);  // the group's, not the point's
        // The kind is held twice, as a value and as a flag, and the two have to agree.
        EXPECT_EQ(Point(0, 0, index).servicePointType().value, Game::ServicePointType::Treadmill);
        EXPECT_TRUE(Point(0, 0, index).isTreadmillPoint());
    }
    EXPECT_TRUE(Point(1, 0, 0).isCyclePoint());
    EXPECT_EQ(Point(0, 0, 1).pointCost().value, 20);  // the point's own price
    const GameEntity& box = Find([](GameEntity& e) { return e.isItemsBox(); });
    EXPECT_EQ(box.itemType().value, Game::ItemType::TowelRoll);
    // Compared with the config and not with a literal, so a change of tuning does not break the
    // test.
    EXPECT_EQ(box.timeToPickupItem().value, config.PlayerChargeSpeed());
    // No tiers: no assistant records at all.
    EXPECT_EQ(CountOf(GameComponentsLookup::AssistantParametersCount), 0);
    // No entity at all, not an entity that holds 0: a reader of these counts has to allow for a
    // missing one.
    EXPECT_EQ(CountOf(GameComponentsLookup::AssistantUpgradesCount), 0);
}

TEST_F(RoomBuilderTest, TiersAndLaddersGetTheirKeysLevelsAndCounts) {
    // The text ends in a comma, so it has to be spliced in ahead of another member. The second
    // step of the speed ladder is of type Capacity while no capacity ladder is given, and the
    // checks on type, key and flag below rest on that mix.
    const std::string staff = R"(
        "assistantParameters": [{"cost": 100, "speed": 3, "capacity": 4, "chargeSpeed": 1.5,
                                 "magnet": true},
                                {"cost": 300, "speed": 4, "capacity": 6, "chargeSpeed": 1}],
        "speedUpgrades": [{"type": "Speed", "value": 4, "cost": 50},
                          {"type": "Capacity", "value": 5, "cost": 80}],
        "chargeSpeedUpgrades": [{"type": "ChargeSpeed", "value": 0.8, "cost": 60}],
        "magnetUpgrades": [{"type": "Magnet", "value": 1, "cost": 40},
                           {"type": "Magnet", "value": 2, "cost": 90},
                           {"type": "Magnet", "value": 3, "cost": 150}],)";
    Open(GymScene("", R"("World/Room0", "World/Room1")", staff));
    const GameEntity& tier = Find([](GameEntity& e) {
        return e.isAssistantParameter() && e.assistantParameterIndex().value == 0;
    });
    EXPECT_EQ(tier.dataKey().value, "assistantParameters.0.0.0");
    // The authored true is stored as the number 1.
    EXPECT_EQ(tier.assistantParameterMagnet().value, 1.0f);
    EXPECT_EQ(tier.assistantParameterCapacity().value, 4);
    // Levels count from 0, so level 1 is the ladder's second step.
    const GameEntity& second = Find([](GameEntity& e) {
        return e.isAssistantSpeedUpgrade() && e.assistantUpgradeLevel().value == 1;
    });
    // Its own type, the ladder's key and flag.
    EXPECT_EQ(second.assistantUpgradeType().value, Game::UpgradeType::Capacity);
    // The last part of the key is the level, and the ladder's name is singular here, unlike the
    // authored field.
    EXPECT_EQ(second.dataKey().value, "speedUpgrade.0.0.1");
    // The ladder's second step is not offered at the start; being the final one, it is marked as
    // last.
    EXPECT_FALSE(second.isAssistantUpgradeOnSale());
    EXPECT_TRUE(second.isAssistantLastUpgrade());
    const GameEntity& only = Find([](GameEntity& e) { return e.isAssistantChargeSpeedUpgrade(); });
    // A ladder of one step is its first and its last at once, so it carries both flags.
    EXPECT_TRUE(only.isAssistantUpgradeOnSale());
    EXPECT_TRUE(only.isAssistantLastUpgrade());
    // The step of type Capacity does not count here, because this flag goes by the ladder a step
    // stands in and not by its type.
    EXPECT_EQ(CountOf(GameComponentsLookup::AssistantCapacityUpgrade), 0);
    const GameEntity& upgrades = *static_cast<GameEntity*>(
        game()
            .GetGroup(GameMatcher::AllOf({GameComponentsLookup::AssistantUpgradesCount}))
            .GetSingleEntity());
    // All the ladders are summed: 2 speed, 1 charge speed and 3 magnet steps make 6.
    EXPECT_EQ(upgrades.assistantUpgradesCount().value, 6);
    const GameEntity& tiers = *static_cast<GameEntity*>(
        game()
            .GetGroup(GameMatcher::AllOf({GameComponentsLookup::AssistantParametersCount}))
            .GetSingleEntity());
    EXPECT_EQ(tiers.assistantParametersCount().value, 2);
}

TEST_F(RoomBuilderTest, AnItemTemplateGivesItsKindByTheExactClassOnItsRoot) {
    // The root may name its class itself or take it from another template. A root with no
    // behaviour, or with one that is no item class, gives Unknown and not an error.
    struct Case {
        const char* root;
        Game::ItemType type;
    } cases[] = {
        {R"({"name": "A", "behaviours": [{"type": "WaterBottle"}]})", Game::ItemType::WaterBottle},
        {R"({"template": "templates/items/sport_pin.json"})", Game::ItemType::SportPin},
        {R"({"name": "A"})", Game::ItemType::Unknown},
        {R"({"name": "A", "behaviours": [{"type": "StateAnimator"}]})", Game::ItemType::Unknown}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // Each case gets a path of its own, so no case can be answered with a template loaded for
        // an earlier one.
        const std::string path = "templates/case" + std::to_string(n++) + ".json";
        folder.Write(path, std::string(R"({"type": "Template", "object": )") + c.root + "}");
        EXPECT_EQ(Game::ConvertItemType(*gymAssets.LoadTemplate(path)), c.type);
    }
}

}  // namespace
}  // namespace world_test
