// Start-up refuses money and item settings that would divide by zero, never end or lack the
// wad, naming the field; the built world warns once of points and rooms that strand clients.

#include <string>
#include <vector>

#include "economy/economy_checks.h"
#include "economy/money_systems.h"
#include "economy/world_views.h"
#include "economy_fixture.h"
#include "engine/log/log.h"

namespace {

// Adds nothing to the economy fixture; it gives these checks a suite name of their own.
class EconomyChecksTest : public EconomyFixture {};

TEST_F(EconomyChecksTest, SettingsThatDivideByZeroOrNeverEndAreRefusedByName) {
    // A case pairs the field name expected in the error with the JSON members that give this field
    // a bad value, zero or negative.
    struct Case {
        const char* field;
        const char* members;
    };
    const Case cases[] = {{"wadOfMoneyValue", R"("wadOfMoneyValue": 0)"},
                          {"moneyMoveSpeed", R"("moneyMoveSpeed": 0)"},
                          {"moneyMoveSpeedToUI", R"("moneyMoveSpeedToUI": -1)"},
                          {"moneyMoveSpeedFromUI", R"("moneyMoveSpeedFromUI": 0)"},
                          {"itemMoveSpeed", R"("itemMoveSpeed": 0)"},
                          {"playerChargeSpeed", R"("playerChargeSpeed": 0)"},
                          {"itemStackFloatingSpeed", R"("itemStackFloatingSpeed": 0)"}};
    // The plain settings must pass first, so that a refusal below can be put down to the one
    // member that was changed.
    Configure();
    EXPECT_NO_THROW(Game::CheckMoneyAndItemSettings(config));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Refused when the config is read or when the loop is built, by name either way.
        config = GameConfig();
        // Both steps sit in one try because either may refuse. The failure line is reached when
        // neither throws, and the error text must hold the full name, for example
        // "GameConfig.itemMoveSpeed".
        try {
            Configure(c.members);
            Game::CheckMoneyAndItemSettings(config);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("GameConfig.") + c.field),
                      std::string::npos)
                << error.what();
        }
    }
    // Without the wad template.
    config = GameConfig();
    try {
        Game::CheckMoneyAndItemSettings(config);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("wadOfMoneyPrefab"), std::string::npos);
    }
}

TEST_F(EconomyChecksTest, ABoxWithoutAnItemTemplateIsRefusedNamingTheObject) {
    // The box has its points, detection area and panel with timer and ring, so that the missing
    // itemPrefab is what the error has to name.
    folder.Write("box.json", R"({"type": "Template", "object": {"name": "Box",
        "behaviours": [{"type": "ItemsBox", "assistantPoint": "Box", "spawnItemPoint": "Box",
                        "detectionArea": "Box/Area", "personalUI": "Box/Panel"}],
        "children": [{"name": "Area", "behaviours": [{"type": "DetectionArea"}]},
                     {"name": "Panel", "behaviours": [{"type": "ItemsBoxPersonalUI",
                        "canvas": "Box/Panel", "uiPickUpTimer": "Box/Panel/Timer",
                        "itemsStackColor": "Box/Panel/Ring"}],
                      "children": [{"name": "Timer", "behaviours": [{"type": "UIPickUpTimer",
                                                                       "timer": "Box/Panel/Timer"}]},
                                   {"name": "Ring", "behaviours": [{"type": "ModelRenderer"}]}]}]}})");
    // The refusal comes while the template is being instantiated, before any system runs.
    try {
        scene.Instantiate(*Template("box.json"));
        ADD_FAILURE() << "accepted";
    } catch (const std::exception& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("Box"), std::string::npos) << what;
        EXPECT_NE(what.find("itemPrefab"), std::string::npos) << what;
    }
}

TEST_F(EconomyChecksTest, PointsWithTooFewSlotsAndRoomsWithoutBoxesAreWarnedOfOnce) {
    std::vector<std::string> warnings;
    // Collects warnings and leaves other levels out. The message is a view, so it is copied into a
    // string to be read after the call has returned.
    engine::AddLogHook([&warnings](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
    });
    Configure();
    systems->Add<Game::MoneySystems>(game(), config);
    systems->Initialize();
    // Builds a service point and as many money pile slots as asked. A slot belongs to the point
    // through equal room, group and point index, so these three must match on both sides.
    const auto makePoint = [this](int room, int index, int pay, int slots) {
        GameEntity& point = MakeBound(fmt::format("Point{}{}", room, index), glm::vec3(0.0f));
        point.isServicePoint(true);
        point.AddRoomIndex(room);
        point.AddServicePointsGroupIndex(0);
        point.AddServicePointIndex(index);
        for (int k = 0; k < slots; ++k) {
            GameEntity& pile = game().CreateEntity();
            pile.isMoneyPilePoint(true);
            pile.AddRoomIndex(room);
            pile.AddServicePointsGroupIndex(0);
            pile.AddServicePointIndex(index);
        }
        point.AddServicePointMoneySpawnPoint(glm::vec3(0.0f));
        point.AddClientPayAmount(pay);
    };
    // Room 0 has a box; its second point holds only one of its two wads.
    GameEntity& box = game().CreateEntity();
    box.isItemsBox(true);
    box.AddRoomIndex(0);
    // A payment of 10 makes two wads: two slots hold them, while the single slot of the next point
    // is one short.
    makePoint(0, 0, 10, 2);
    makePoint(0, 1, 10, 1);
    // Room 1 has two points and no box.
    makePoint(1, 0, 5, 4);
    makePoint(1, 1, 5, 4);
    Frame();
    // Stops the test if the count is wrong, since the two entries are read by index below, the
    // point first and then the room.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Point01"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("room 1"), std::string::npos) << warnings[1];
    // Nothing has changed in the world, so a second frame must not repeat the warnings.
    Frame();
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
