// The roster's records at start, hiring with the room's upgrades, and what a restart brings back.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "assistant_fixture.h"

namespace assistant_test {
namespace {

using Game::UpgradeType;

class RosterTest : public AssistantFixture {};

TEST_F(RosterTest, FirstRunHiresNobodyAndOffersTheFirstLevelOfEachLadder) {
    OpenGame();
    EXPECT_TRUE(Assistants().empty());
    for (UpgradeType type : {UpgradeType::Speed, UpgradeType::Capacity, UpgradeType::ChargeSpeed,
                             UpgradeType::Magnet}) {
        // Every level not bought is on sale once the records are read.
        EXPECT_TRUE(Level(0, type, 0).isAssistantUpgradeOnSale());
        EXPECT_TRUE(Level(0, type, 1).isAssistantUpgradeOnSale());
    }
    // The tier counters have all run out in the frame the records were read.
    EXPECT_EQ(game().GetGroup(GameMatcher::AssistantParametersCount()).count(), 0u);
}

TEST_F(RosterTest, HiringTakesTheTierAndTheRoomsHighestBoughtLevels) {
    OpenGame();
    Hire(0, 0);
    Frame();
    ASSERT_EQ(Assistants().size(), 1u);
    GameEntity& plain = *Assistants()[0];
    EXPECT_FLOAT_EQ(plain.maxMoveSpeed().value, 2.5f);
    EXPECT_EQ(plain.itemsStackMax().value, 3);
    EXPECT_FLOAT_EQ(plain.timeToPickupItem().value, 1.0f);
    EXPECT_FALSE(plain.hasAssistantMoneyMagnet());
    EXPECT_TRUE(plain.isAssistantStateWaitNextFindItem() || plain.isAssistantStateFindItem() ||
                plain.isAssistantStateFindClient());
    const std::string name = plain.transform().value.get()->name();
    EXPECT_EQ(name, fmt::format("Assistant [{}] [0]", plain.hashCode().value));

    // Bought levels: both speed levels, the first capacity level, the magnet's first.
    for (auto [type, level] : {std::pair{UpgradeType::Speed, 0},
                               {UpgradeType::Speed, 1},
                               {UpgradeType::Capacity, 0},
                               {UpgradeType::Magnet, 0}})
        Level(0, type, level).ReplaceAssistantUpgradePurchased(true);
    Frame();
    // The reaction gave every assistant of the room the value of the level bought last.
    EXPECT_EQ(plain.itemsStackMax().value, 3);  // 3.7 cut to a whole number
    EXPECT_FLOAT_EQ(plain.assistantMoneyMagnet().value, 2.5f);

    Hire(0, 0);
    Frame();
    ASSERT_EQ(Assistants().size(), 2u);
    GameEntity& upgraded = *Assistants()[1];
    EXPECT_FLOAT_EQ(upgraded.maxMoveSpeed().value, 4.5f);  // level 1 beats level 0 and the tier
    EXPECT_EQ(upgraded.itemsStackMax().value, 3);
    EXPECT_FLOAT_EQ(upgraded.timeToPickupItem().value, 1.0f);  // nothing bought: the tier's
    EXPECT_FLOAT_EQ(upgraded.assistantMoneyMagnet().value, 2.5f);

    // A request for a tier the room lacks is consumed and hires nobody.
    Hire(0, 7);
    Frame();
    EXPECT_EQ(Assistants().size(), 2u);
    EXPECT_EQ(game().GetGroup(GameMatcher::RequestNewAssistant()).count(), 0u);
}

TEST_F(RosterTest, AStartPointAtTheOriginStillHires) {
    // A zone of no size at the origin: the one point it gives is exactly (0, 0, 0).
    OpenGame(Scene(kRoster, R"({"transform": {"position": [0, 0, 0]},
        "behaviours": [{"type": "AssistantSpawnZone", "center": [0, 0, 0], "size": [0, 0, 0]}]})"));
    Hire(0, 1);
    Frame();
    ASSERT_EQ(Assistants().size(), 1u);
    EXPECT_EQ(Assistants()[0]->position().value, glm::vec3(0.0f));
}

TEST_F(RosterTest, ARestartBringsBackTheSameStaffAndLevels) {
    OpenGame();
    SetMoney(2000);
    OpenWindow(0);
    Frame();
    Card(true, 0).isUIAssistantWindowElementRequestPurchase(true);
    Card(false, 0).isUIAssistantWindowElementRequestPurchase(true);  // speed level 0
    Frame();
    Card(true, 2).isUIAssistantWindowElementRequestPurchase(true);
    Frame();
    Frame();
    ASSERT_EQ(Assistants().size(), 2u);
    const int money = PlayerData().playerMoney().value;
    EXPECT_EQ(money, 2000 - 150 - 50 - 900);

    Restart();
    EXPECT_EQ(PlayerData().playerMoney().value, money);
    std::vector<GameEntity*> staff = Assistants();
    ASSERT_EQ(staff.size(), 2u);
    EXPECT_FLOAT_EQ(staff[0]->maxMoveSpeed().value, 4.0f);  // tier 0 with speed level 0
    EXPECT_EQ(staff[0]->itemsStackMax().value, 3);
    EXPECT_EQ(staff[1]->itemsStackMax().value, 5);  // tier 2
    EXPECT_TRUE(Tier(0, 0).assistantPurchased().value);
    EXPECT_FALSE(Tier(0, 1).assistantPurchased().value);
    EXPECT_TRUE(Tier(0, 2).assistantPurchased().value);
    EXPECT_FALSE(Level(0, UpgradeType::Speed, 0).isAssistantUpgradeOnSale());
    EXPECT_TRUE(Level(0, UpgradeType::Speed, 1).isAssistantUpgradeOnSale());
    EXPECT_TRUE(Level(0, UpgradeType::Capacity, 0).isAssistantUpgradeOnSale());
}

TEST_F(RosterTest, StartUpRefusesRostersThatCanNotWork) {
    struct Case {
        const char* tier;
        const char* field;
    };
    for (const Case& c :
         {Case{R"({"cost": -5, "speed": 2, "capacity": 3, "chargeSpeed": 1})", "cost"},
          Case{R"({"cost": 5, "speed": 0, "capacity": 3, "chargeSpeed": 1})", "speed"},
          Case{R"({"cost": 5, "speed": 2, "capacity": 0, "chargeSpeed": 1})", "capacity"}}) {
        const std::string roster = std::string(R"("assistantParameters": [)") + c.tier + "],";
        // Each case reads a file of its own: the assets keep what they have read.
        const std::string path = fmt::format("scenes/bad_{}.json", c.field);
        folder.Write(path, Scene(roster));
        try {
            scene.Load(gymAssets, path);
            ADD_FAILURE() << "loaded a tier with a bad " << c.field;
        } catch (const std::exception& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("World/Room0"), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("assistantParameters[0].") + c.field),
                      std::string::npos)
                << message;
        }
    }
    int file = 0;
    for (const char* level :
         {R"("speedUpgrades": [{"type": "Speed", "value": 0, "cost": 5}],)",
          R"("capacityUpgrades": [{"type": "Capacity", "value": 0.5, "cost": 5}],)",
          R"("magnetUpgrades": [{"type": "Magnet", "value": 1, "cost": -1}],)"}) {
        const std::string path = fmt::format("scenes/bad_level_{}.json", file++);
        folder.Write(path, Scene(std::string(R"("assistantParameters": [{"cost": 1, "speed": 2,
                              "capacity": 3, "chargeSpeed": 1}],)") +
                                 level));
        EXPECT_THROW(scene.Load(gymAssets, path), std::exception) << level;
    }
}

TEST_F(RosterTest, StartUpWarnsOfCapacitiesAboveSixteenAndTiersWithoutCards) {
    OpenGame(Scene(R"("assistantParameters": [
        {"cost": 1, "speed": 2, "capacity": 20, "chargeSpeed": 1},
        {"cost": 2, "speed": 2, "capacity": 3, "chargeSpeed": 1},
        {"cost": 3, "speed": 2, "capacity": 3, "chargeSpeed": 1},
        {"cost": 4, "speed": 2, "capacity": 3, "chargeSpeed": 1}],
      "capacityUpgrades": [{"type": "Capacity", "value": 17, "cost": 5}],)"));
    auto warned = [&](const std::string& words) {
        for (const std::string& line : warnings)
            if (line.find(words) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(warned("Room 0: assistant tier 0 carries 20 items"));
    EXPECT_TRUE(warned("Room 0: capacity level 0 gives 17 items"));
    EXPECT_TRUE(warned("Room 0: 4 assistant tiers, but the staff window has 3 cards"));
    int aboutRoster = 0;
    for (const std::string& line : warnings) aboutRoster += line.rfind("Room 0:", 0) == 0;
    EXPECT_EQ(aboutRoster, 3);
}

}  // namespace
}  // namespace assistant_test
