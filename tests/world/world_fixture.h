#pragma once
// A small gym built from the game's own room, group and point templates, with the systems of
// the world, persistence and the player data record, and a stand-in player entity whose
// presence in areas a test sets by hand.
//
// Room 0 is open; its group 0 is open with a ready treadmill and one on sale, and its group 1
// (price 50) waits for two bought points of group 0. Room 1 (price 100) waits for two bought
// points of room 0; its group 0 holds two cycles.

#include <filesystem>
#include <string>

#include "core/configs/game_config.h"
#include "engine/assets/asset_folder.h"
#include "engine/bindings/world_bindings.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "flow/data_storage/data_storage_systems.h"
#include "flow/player_data/player_data_systems.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "support/game_fixture.h"
#include "world/game_camera.h"
#include "world/world_loading_systems.h"

namespace world_test {

// The scene's world; `rooms` is the list of room paths the world view names and `room0Fields`
// are extra fields of room 0's Room behaviour, as JSON members.
inline std::string GymScene(const std::string& extraRooms = "",
                            const std::string& rooms = R"("World/Room0", "World/Room1")",
                            const std::string& room0Fields = "") {
    return R"({"type": "Scene", "objects": [
  {"name": "Camera", "transform": {"position": [0, 12, -9], "rotation": [45, 0, 0]},
   "behaviours": [{"type": "GameCameraView", "gameRendererCamera": "Camera",
                   "virtualCamera": "Camera", "playerOffsets": {"followOffset": [0, 11, -8]}},
                  {"type": "FollowCameraRig", "damping": 0}]},
  {"name": "PlayerBody"},
  {"name": "World", "behaviours": [{"type": "WorldView", "worldIndex": 0, "rooms": [)" +
           rooms + R"(]}],
   "children": [
    {"template": "templates/world/room.json", "name": "Room0",
     "behaviours": [{"type": "Room", "state": "Open", "costToOpen": 0,)" +
           room0Fields + R"(
                     "servicePointsGroups": ["World/Room0/G0", "World/Room0/G1"],
                     "itemsBoxes": ["World/Room0/Towels"]}],
     "overrides": {"PlayerPoint": {"transform": {"position": [1, 0, 2]}},
                   "EntranceDoor": {"transform": {"position": [0, 0, -10]}}},
     "children": [
      {"template": "templates/world/group.json", "name": "G0",
       "behaviours": [{"type": "ServicePointsGroup", "state": "Open", "costToOpen": 0,
                       "servicePointCollection": ["World/Room0/G0/T0", "World/Room0/G0/T1"]}],
       "children": [
        {"template": "templates/world/treadmill.json", "name": "T0",
         "behaviours": [{"type": "TreadmillPointView", "state": "ReadyToUse", "costToOpen": 0}]},
        {"template": "templates/world/treadmill.json", "name": "T1",
         "behaviours": [{"type": "TreadmillPointView", "state": "OnSale", "costToOpen": 20}]}]},
      {"template": "templates/world/group.json", "name": "G1",
       "behaviours": [{"type": "ServicePointsGroup", "costToOpen": 50,
                       "servicePointCollection": ["World/Room0/G1/T0"]}],
       "children": [{"template": "templates/world/treadmill.json", "name": "T0"}]},
      {"template": "templates/world/items_box.json", "name": "Towels"}]},
    {"template": "templates/world/room.json", "name": "Room1",
     "transform": {"position": [0, 0, 20]},
     "behaviours": [{"type": "Room", "costToOpen": 100,
                     "servicePointsGroups": ["World/Room1/G0"], "itemsBoxes": []}],
     "children": [
      {"template": "templates/world/group.json", "name": "G0",
       "behaviours": [{"type": "ServicePointsGroup",
                       "servicePointCollection": ["World/Room1/G0/C0", "World/Room1/G0/C1"]}],
       "children": [
        {"template": "templates/world/cycle.json", "name": "C0"},
        {"template": "templates/world/cycle.json", "name": "C1"}]}]})" +
           extraRooms + R"(
   ]}
]})";
}

// A store that keeps, apart from what is buffered, what the last commit wrote: what a game
// killed now would find on its next start.
class CommittedStore final : public engine::Preferences {
public:
    std::string Committed(const std::string& key) const {
        const auto found = committed.find(key);
        return found == committed.end() ? "" : std::get<std::string>(found->second);
    }
    Values committed;

private:
    bool Write(const Values& changes) override {
        for (const auto& [key, value] : changes) committed[key] = value;
        return true;
    }
};

class WorldFixture : public GameFixture {
protected:
    WorldFixture() {
        services.preferences = &store;
        for (const char* part : {"templates", "models"})
            std::filesystem::copy(std::filesystem::path(SPOTTER_ASSETS_DIR) / part,
                                  folder.root() / part, std::filesystem::copy_options::recursive);
        services.assets = &gymAssets;
        Platform::InstallServices(&services);
        contexts().state().isStaticAppState(true);
        // Purchases send wads of money flying: the game's wad is needed.
        folder.Write("test_config.json", R"({"type": "GameConfig",
            "wadOfMoneyPrefab": "templates/economy/wad_of_money.json"})");
        gymAssets.ReadObject("test_config.json", config);
    }
    ~WorldFixture() override {
        // The scene goes while the worlds it stands in are still there.
        systems.reset();
        scene.Clear();
    }

    // Loads the scene and builds the systems; `Start` then runs the initialise step.
    void Build(const std::string& sceneText = GymScene()) {
        folder.Write("scenes/gym.json", sceneText);
        scene.Load(gymAssets, "scenes/gym.json");
        dataStorage = &systems->Add<Core::DataStorage::DataStorageGroupSystems>(contexts());
        systems->Add<Core::PlayerData::PlayerDataGroupSystems>(game(), config);
        systems->Add<Game::GameCameraSystems>(game());
        systems->Add<Game::WorldSystems>(game(), config, contexts().state(), contexts().ui());
        systems->Add<Game::PlayerMoneySaveBufferTimeUpdateSystem>(game(), config);
        systems->Add<Game::PlayerMoneySaveOnDelayBufferEndSystem>(game());
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
    }
    void Start() {
        systems->Initialize();
        MakePlayer();
    }
    // Build, start, and run the first frame, in which every record answers.
    void Open(const std::string& sceneText = GymScene()) {
        Build(sceneText);
        Start();
        Frame();
    }

    // One frame, then the frame's commit, as the game runs them.
    void Frame(double seconds = 1.0 / 60.0) {
        GameFixture::Frame(seconds);
        store.Commit();
    }

    // The player as the purchase reads it: standing still since `stoppedAt`, in room 0.
    void MakePlayer() {
        player = &game().CreateEntity();
        player->AddTransform(engine::ObjectRef(*scene.Find("PlayerBody")));
        player->isPlayer(true);
        player->AddRoomIndex(0);
        player->AddStop(0.0f);
        player->isStopped(true);
    }
    void Walk() {
        player->isStopped(false);
        player->ReplaceStop(0.0f);
    }
    void StandStill() {
        player->isStopped(true);
        player->ReplaceStop(clock.timeSinceStart());
    }

    GameEntity& Point(int room, int group, int index) {
        return Find([&](GameEntity& e) {
            return e.isServicePoint() && e.roomIndex().value == room &&
                   e.servicePointsGroupIndex().value == group &&
                   e.servicePointIndex().value == index;
        });
    }
    GameEntity& Group(int room, int group) {
        return Find([&](GameEntity& e) {
            return e.isServicePointsGroup() && e.roomIndex().value == room &&
                   e.servicePointsGroupIndex().value == group;
        });
    }
    GameEntity& Room(int room) {
        return Find([&](GameEntity& e) { return e.isRoom() && e.roomIndex().value == room; });
    }
    GameEntity& World() {
        return Find([](GameEntity& e) { return e.isWorld(); });
    }
    GameEntity& PlayerData() { return *game().currentPlayerDataEntity(); }
    int Money() { return PlayerData().playerMoney().value; }

    template <class Test>
    GameEntity& Find(Test test) {
        std::vector<ecs::Entity*> all;
        game()
            .GetGroup(GameMatcher::AnyOf(
                {GameComponentsLookup::HashCode, GameComponentsLookup::WorldIndex}))
            .GetEntities(all);
        for (ecs::Entity* entity : all)
            if (test(static_cast<GameEntity&>(*entity))) return static_cast<GameEntity&>(*entity);
        throw std::runtime_error("no such entity");
    }

    // Runs frames until `done` holds, at most `limit` of them; false when it never did.
    template <class Done>
    bool FramesUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    Core::DataStorage::DataStorageGroupSystems* dataStorage = nullptr;
    engine::testing::AssetFolder folder;
    engine::Assets gymAssets{folder.root()};
    CommittedStore store;
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::WorldBindings worlds{scene, gymAssets, physics, navigation};
    GameConfig config;
    GameEntity* player = nullptr;
};

}  // namespace world_test
