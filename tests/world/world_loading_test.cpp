// Building the world from its scene: room numbering, save keys, first records, the loading bar
// and the main-menu transition, and scenes that can't be built.

#include <gmock/gmock.h>

#include "engine/assets/asset_error.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using ::testing::HasSubstr;

// Loads gym scenes, some altered as text, and checks what the build makes of them: room numbers,
// save keys, stored records, the loading bar and the errors that stop a load. Most tests use Open,
// which includes the first frame; the timing tests call Build and Start themselves to control that
// frame's length. The main-menu request is read from the app state entity, which the fixture
// creates before the systems are built.
class WorldLoadingTest : public WorldFixture {
protected:
    bool MainMenuRequested() { return contexts().state().appStateEntity()->transitionMainMenu(); }
};

TEST_F(WorldLoadingTest, AFirstRunBuildsTheGymAndStoresTheAuthoredStatesInTheSecondFrame) {
    Open();
    EXPECT_EQ(World().worldRoomNumber().value, 2);
    EXPECT_EQ(World().worldRoomCount().value, 2);  // a missing record counts as an answer
    EXPECT_TRUE(World().isWorldCompleteLoad());
    // The trailing numbers of a key are the room, group and point indices, so Point(1, 0, 1) ends
    // in 1.0.1.
    EXPECT_EQ(Room(1).dataKey().value, "room.0.1");
    EXPECT_EQ(Group(0, 1).dataKey().value, "spg.0.0.1");
    EXPECT_EQ(Point(1, 0, 1).dataKey().value, "sp.0.1.0.1");
    // Open has run one frame, in which the missing records were only answered; the authored values
    // are written in the next one.
    EXPECT_FALSE(store.HasKey("room.0.0"));

    Frame();
    EXPECT_EQ(store.GetString("room.0.0"),
              R"({"Game.PointCostComponent":0,"Game.RoomStateComponent":4})");
    EXPECT_EQ(store.GetString("room.0.1"),
              R"({"Game.PointCostComponent":100,"Game.RoomStateComponent":0})");
    EXPECT_EQ(store.GetString("spg.0.0.1"),
              R"({"Game.PointCostComponent":50,"Game.ServicePointsGroupStateComponent":0})");
    EXPECT_EQ(store.GetString("sp.0.0.0.0"),
              R"({"Game.PointCostComponent":0,"Game.ServicePointStateComponent":3})");
    EXPECT_EQ(store.GetString("sp.0.0.0.1"),
              R"({"Game.PointCostComponent":20,"Game.ServicePointStateComponent":1})");
}

TEST_F(WorldLoadingTest, ARoomThatIsNotActiveGetsNoEntityAndTheRoomsAfterItMoveUp) {
    // The text starts with a comma because GymScene appends it after the last room in the children
    // list.
    const std::string hidden = R"(,
    {"template": "templates/world/room.json", "name": "Closed", "active": false,
     "behaviours": [{"type": "Room", "servicePointsGroups": [], "itemsBoxes": []}]})";
    Open(GymScene(hidden, R"("World/Room0", "World/Closed", "World/Room1")"));
    EXPECT_EQ(World().worldRoomNumber().value, 2);
    EXPECT_TRUE(World().isWorldCompleteLoad());
    // Room1 is third in the list but gets index 1, as the inactive room takes no number. The save
    // keys below follow that index, not the list position.
    EXPECT_EQ(Room(1).gameObjectName().value, "Room1");
    EXPECT_EQ(Point(1, 0, 0).dataKey().value, "sp.0.1.0.0");
}

TEST_F(WorldLoadingTest, AWorldWithoutRoomsIsCompleteInTheFirstFrame) {
    // The room objects are still in the scene; only the world view's list is empty, so there is no
    // record to wait for.
    Open(GymScene("", ""));
    EXPECT_EQ(World().worldRoomNumber().value, 0);
    EXPECT_TRUE(World().isWorldCompleteLoad());
}

TEST_F(WorldLoadingTest, TheLoadingBarRunsOneSecondFromStartThenAsksForTheMainMenuOnce) {
    // Open would spend a frame of 1/60 second first and shift the sums below: 25 frames of 0.02
    // make 0.5, and 50 make 1.
    Build();
    Start();
    std::vector<float> values;
    int transitionFrame = -1;
    for (int frame = 1; frame <= 70; ++frame) {
        Frame(0.02);
        values.push_back(World().worldFakeLoader().value);
        if (transitionFrame < 0 && MainMenuRequested()) transitionFrame = frame;
    }
    EXPECT_NEAR(values[0], 0.02f, 1e-4);
    EXPECT_NEAR(values[24], 0.5f, 1e-4);
    // Exactly one second counts as run; afterwards the bar stays where it ended.
    EXPECT_EQ(transitionFrame, 50);
    EXPECT_GE(values[49], 1.0f);
    EXPECT_EQ(values[69], values[49]);
    EXPECT_FALSE(World().hasDelay());
}

TEST_F(WorldLoadingTest, AFirstFrameLaterThanOneSecondEndsLoadingAtOnce) {
    Build();
    Start();
    Frame(1.5);
    EXPECT_TRUE(MainMenuRequested());
    // The bar keeps the whole 1.5 seconds and is not cut to 1.
    EXPECT_NEAR(World().worldFakeLoader().value, 1.5f, 1e-4);
}

TEST_F(WorldLoadingTest, ASceneWithoutAWorldViewStopsTheBuild) {
    folder.Write("scenes/gym.json", R"({"type": "Scene", "objects": [{"name": "Nothing"}]})");
    scene.Load(gymAssets, "scenes/gym.json");
    try {
        // The constructor itself has to throw, so no Initialize or frame is needed.
        Game::WorldSystems world(game(), config, contexts().state(), contexts().ui());
        ADD_FAILURE() << "a world was built from nothing";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("WorldView"));
    }
}

TEST_F(WorldLoadingTest, ARoomThatLacksARequiredReferenceStopsLoadingAndNamesObjectAndField) {
    std::string text = GymScene();
    const std::string field = R"("playerPoint": "Room/PlayerPoint",)";
    // The lambda reads the template before Write replaces it, and both happen before the load,
    // since the assets keep a file they have read.
    folder.Write("templates/world/room.json", [&] {
        std::ifstream in(folder.root() / "templates/world/room.json");
        std::string room((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The erased text includes its trailing comma, so the JSON stays valid. If the template no
        // longer has this exact text, erase throws std::out_of_range and the test fails instead of
        // loading an unchanged room.
        room.erase(room.find(field), field.size());
        return room;
    }());
    folder.Write("scenes/gym.json", text);
    try {
        scene.Load(gymAssets, "scenes/gym.json");
        ADD_FAILURE() << "a room without a player point was built";
    } catch (const engine::AssetError& error) {
        EXPECT_THAT(error.what(), HasSubstr("(Room) Room.playerPoint: missing required reference"));
    }
}

TEST_F(WorldLoadingTest, ANegativeAuthoredPriceStopsLoadingForRoomsGroupsAndPoints) {
    struct Case {
        const char* authored;
        const char* named;
    } cases[] = {
        {R"("type": "Room", "costToOpen": 100)", "(World/Room1) Room.costToOpen: -100"},
        {R"("type": "ServicePointsGroup", "costToOpen": 50)",
         "(World/Room0/G1) ServicePointsGroup.costToOpen: -50"},
        {R"("type": "TreadmillPointView", "state": "OnSale", "costToOpen": 20)",
         "(World/Room0/G0/T1) TreadmillPointView.costToOpen: -20"},
    };
    int scenes = 0;
    for (const Case& c : cases) {
        // A scene file of its own: the assets keep a file they have read.
        const std::string file = "scenes/negative" + std::to_string(++scenes) + ".json";
        std::string text = GymScene();
        const size_t at = text.find(c.authored);
        ASSERT_NE(at, std::string::npos) << c.authored;
        const std::string price = R"("costToOpen": )";
        // Searching from the matched object skips the prices before it, such as room 0's 0. The
        // minus goes right after the field name, turning 100 into -100.
        text.insert(text.find(price, at) + price.size(), "-");
        folder.Write(file, text);
        try {
            scene.Load(gymAssets, file);
            ADD_FAILURE() << "a negative price was built: " << c.authored;
        } catch (const engine::AssetError& error) {
            EXPECT_THAT(error.what(), HasSubstr(std::string(c.named) + " is below the minimum 0"));
        }
        scene.Clear();
    }
}

}  // namespace
}  // namespace world_test
