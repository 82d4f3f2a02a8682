/*
 * Sets up a small gym on disk, runs the assistant-related systems over it and gives tests short
 * ways to make requests and look up entities. Scene composes the scene text, BuildGame writes and
 * loads it and adds the systems, and OpenGame also starts them and runs one frame. Hire and
 * OpenWindow only create request entities, so a test calls Frame before it looks for the result.
 * Lookups search the live groups on each call, and the pointers and references they return don't
 * outlast Restart, which replaces the contexts.
 */
#pragma once
// A gym of two rooms from the game's own templates, with the assistant, world, persistence and
// staff window systems in the game's order, the staff window itself, and walkers that a test
// moves by hand. Room 0 offers three tiers and a short ladder of each kind.

#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "assistants/assistant_systems.h"
#include "assistants/assistant_walker.h"
#include "assistants/window_systems.h"
#include "assistants/window_views.h"
#include "core/views/scene_helpers.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "generated/ui_cleanup_systems.h"
#include "generated/ui_event_systems.h"
#include "world/world_fixture.h"

namespace assistant_test {

// A walker that goes where a test puts it: it reports the goal of its last walk and whether that
// walk has ended, as the test says.
class FakeWalker final : public Game::AssistantWalker {
public:
    // A new walk clears the arrival, so arrived() stays false until the test sets ended again.
    // Nothing moves here: the test places the assistant itself with MoveTo.
    void destination(glm::vec3 point) override {
        goalPoint = point;
        ended = false;
    }
    bool arrived() const override { return ended; }
    glm::vec3 velocity() const override { return walking; }
    float maxSpeed() const override { return speed; }
    void maxSpeed(float metresPerSecond) override { speed = metresPerSecond; }
    // Movement, priority and rotation orders are dropped, so a test can't observe them through
    // this walker.
    void movement(bool) override {}
    void priority(float) override {}
    void rotation(glm::quat) override {}
    float arrivalDistance() const override { return 0.3f; }
    // Empty until the first walk is ordered; after that it keeps the last point, even once the
    // walk has ended.
    std::optional<glm::vec3> goal() const override { return goalPoint; }

    std::optional<glm::vec3> goalPoint;
    bool ended = false;
    // Set by the test and reported as it stands, with no tie to the goal or to speed.
    glm::vec3 walking{0.0f};
    float speed = 1.0f;
};

// Three tiers (the second with a magnet) and two levels of each ladder.
inline const char* kRoster = R"(
     "assistantParameters": [
       {"cost": 150, "speed": 2.5, "capacity": 3, "chargeSpeed": 1.0, "magnet": false},
       {"cost": 400, "speed": 3.0, "capacity": 4, "chargeSpeed": 0.8, "magnet": true},
       {"cost": 900, "speed": 3.5, "capacity": 5, "chargeSpeed": 0.6, "magnet": true}],
     "speedUpgrades": [{"type": "Speed", "value": 4.0, "cost": 50},
                       {"type": "Speed", "value": 4.5, "cost": 80}],
     "capacityUpgrades": [{"type": "Capacity", "value": 3.7, "cost": 60},
                          {"type": "Capacity", "value": 6.9, "cost": 90}],
     "chargeSpeedUpgrades": [{"type": "ChargeSpeed", "value": 0.5, "cost": 70},
                             {"type": "ChargeSpeed", "value": 0.3, "cost": 95}],
     "magnetUpgrades": [{"type": "Magnet", "value": 2.5, "cost": 40},
                        {"type": "Magnet", "value": 3.0, "cost": 75}],)";

class AssistantFixture : public world_test::WorldFixture {
protected:
    // The config file has to be written before ReadObject asks for it by the same path.
    AssistantFixture() {
        std::filesystem::copy(std::filesystem::path(SPOTTER_ASSETS_DIR) / "animations",
                              folder.root() / "animations",
                              std::filesystem::copy_options::recursive);
        folder.Write("configs/test_config.json",
                     R"({"type": "GameConfig",
                         "assistantPrefab": "templates/assistants/assistant.json"})");
        gymAssets.ReadObject("configs/test_config.json", config);
        // The hook captures this fixture, so it must not outlive it; the destructor removes it by
        // the id kept here. Lines of other levels are ignored.
        _hook = engine::AddLogHook([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
        });
    }
    ~AssistantFixture() override { engine::RemoveLogHook(_hook); }

    // The gym with room 0's roster, the staff window in a canvas, and a spawn zone `zone`
    // (JSON of the zone's overrides) in place of the template's.
    static std::string Scene(const std::string& roster = kRoster, const std::string& zone = "") {
        std::string text = world_test::GymScene("", R"("World/Room0", "World/Room1")", roster);
        if (!zone.empty()) {
            // Only the first overrides object in the text gets the zone. The comma added after it
            // needs another member to follow in that object, and a text without the marker makes
            // replace throw std::out_of_range.
            const std::string at = R"("overrides": {)";
            text.replace(text.find(at), at.size(), at + R"("AssistantZone": )" + zone + ",");
        }
        // The last such ending closes the scene's object list. It is swapped for a comma, the
        // Screens object with the staff window, and the same ending again, so the text stays valid
        // JSON.
        const std::string end = "\n]}";
        text.replace(text.rfind(end), end.size(),
                     R"(,
  {"name": "Screens", "behaviours": [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
   "children": [{"template": "templates/ui/staff_window.json"}]}
]})");
        return text;
    }

    // The game loop's share that the assistants live in, in its order.
    void BuildGame(const std::string& sceneText = Scene()) {
        // Adds the systems without starting them, so a test that calls this directly must call
        // Start itself. The scene is loaded first because the window is looked up in it below.
        folder.Write("scenes/gym.json", sceneText);
        scene.Load(gymAssets, "scenes/gym.json");
        // The systems own this group; the pointer is set anew here after each Restart.
        dataStorage = &systems->Add<Core::DataStorage::DataStorageGroupSystems>(contexts());
        systems->Add<Core::PlayerData::PlayerDataGroupSystems>(game(), config);
        systems->Add<Game::AssistantSystems>(game(), config);
        systems->Add<Game::GameCameraSystems>(game());
        systems->Add<Game::WorldSystems>(game(), config, contexts().state(), contexts().ui());
        systems->Add<UI::AssistantWindowSystems>(contexts().ui(), game());
        systems->Add<Game::PlayerMoneySaveBufferTimeUpdateSystem>(game(), config);
        systems->Add<Game::PlayerMoneySaveOnDelayBufferEndSystem>(game());
        systems->Add<GameEventSystems>(contexts());
        systems->Add<UiEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Add<UiCleanupSystems>(contexts());
        // The window gets a UI entity of its own before OpenGame calls Start. The path relies on
        // the Screens object that Scene appends, so a scene text without it can't be used here.
        window = scene.Find("Screens/StaffWindow")->GetBehaviour<UI::UIAssistantWindow>();
        window->Init(contexts().ui().CreateEntity());
    }
    void OpenGame(const std::string& sceneText = Scene()) {
        BuildGame(sceneText);
        Start();
        Frame();
    }
    // The game closes and starts again over the same store.
    void Restart(const std::string& sceneText = Scene()) {
        // The systems go first, while the contexts they were built on still exist. The spawn stack
        // is reset by hand because it is static and would otherwise carry over, and the new
        // contexts need their app state flag set again. The folder isn't touched, which is what
        // lets saved data come back, and the warnings gathered so far stay too.
        systems.reset();
        scene.Clear();
        Game::SpawnStack::Reset();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        contexts().state().isStaticAppState(true);
        systems = std::make_unique<ecs::Systems>();
        OpenGame(sceneText);
    }

    // Returns the entities that pass the test, out of those with at least one of the four
    // components below; others are never offered to it. The kinds come mixed, so a test must check
    // the kind before it reads a component that only some of them have.
    template <class Test>
    std::vector<GameEntity*> All(Test test) {
        std::vector<ecs::Entity*> all;
        game()
            .GetGroup(GameMatcher::AnyOf({GameComponentsLookup::Assistant,
                                          GameComponentsLookup::AssistantParameter,
                                          GameComponentsLookup::AssistantUpgradeLevel,
                                          GameComponentsLookup::AssistantHiringDesk}))
            .GetEntities(all);
        std::vector<GameEntity*> found;
        for (ecs::Entity* entity : all)
            if (test(static_cast<GameEntity&>(*entity)))
                found.push_back(static_cast<GameEntity*>(entity));
        return found;
    }
    std::vector<GameEntity*> Assistants() {
        return All([](GameEntity& e) { return e.isAssistant(); });
    }
    GameEntity& Tier(int room, int index) {
        // The kind check comes first so that && skips the index reads on entities of other kinds.
        // With no match, at(0) throws std::out_of_range and fails the test there. The list is
        // temporary, but the entity belongs to the context, so the reference stays good.
        return *All([&](GameEntity& e) {
                    return e.isAssistantParameter() && e.roomIndex().value == room &&
                           e.assistantParameterIndex().value == index;
                }).at(0);
    }
    GameEntity& Level(int room, Game::UpgradeType type, int level) {
        // Levels count from 0 within each type, so Level(0, Speed, 1) is the second speed upgrade
        // of room 0.
        return *All([&](GameEntity& e) {
                    return e.hasAssistantUpgradeType() && e.roomIndex().value == room &&
                           e.assistantUpgradeType().value == type &&
                           e.assistantUpgradeLevel().value == level;
                }).at(0);
    }
    GameEntity& Desk(int room) {
        return *All([&](GameEntity& e) {
                    return e.isAssistantHiringDesk() && e.roomIndex().value == room;
                }).at(0);
    }

    void Hire(int room, int tier) {
        // Skips the staff window and its price: no money is read or taken. The tier isn't checked
        // here, so a test can also ask for one the room lacks.
        GameEntity& request = game().CreateEntity();
        request.isRequestNewAssistant(true);
        request.AddRoomIndex(room);
        request.AddAssistantParameterIndex(tier);
    }

    // The assistant walks with a fake walker from now on, standing at `at`.
    FakeWalker& Walker(GameEntity& assistant, glm::vec3 at) {
        // The assistant's component shares ownership, so the returned reference holds only until
        // its navigation agent is replaced again.
        auto walker = std::make_shared<FakeWalker>();
        assistant.ReplaceNavigationAgent(walker);
        MoveTo(assistant, at);
        return *walker;
    }
    void MoveTo(GameEntity& entity, glm::vec3 at) {
        // Moves the scene object and leaves the entity's components as they are.
        entity.transform().value.get()->transform().position(at);
    }

    // A client of room `room` waiting for an item of box `box` since `since`.
    GameEntity& Client(int room, int box, float since, bool vip = false) {
        // The entity takes its scene object's hash code as its own. The box is given by hash code
        // as well, and the assistant id starts at 0 instead of an assistant's hash code.
        engine::SceneObject& object = scene.Create("Client");
        GameEntity& client = game().CreateEntity();
        client.AddTransform(engine::ObjectRef(object));
        client.AddHashCode(object.hashCode());
        client.isClient(true);
        client.AddRoomIndex(room);
        client.isClientStateWaitForItem(true);
        client.AddItemsBoxHash(box);
        client.AddAssistantId(0);
        client.AddClientRequestItem(since);
        client.AddClientWaitBeforeMeasureDistance(2.0f);
        client.isVipClient(vip);
        return client;
    }

    // An item of box `box` in the assistant's hand, at the top of its stack.
    GameEntity& Carried(GameEntity& assistant, int box, float height = 0.25f) {
        // The object is made as a child of the hand, so it moves with the assistant.
        engine::SceneObject* hand = assistant.itemsStackTransform().value.get();
        engine::SceneObject& object = scene.Create("Item", hand);
        GameEntity& item = game().CreateEntity();
        item.AddTransform(engine::ObjectRef(object));
        item.isItem(true);
        item.isByAssistant(true);
        item.AddItemsBoxHash(box);
        item.AddAssistantId(assistant.hashCode().value);
        // The index is the count before this item: with two items in hand, the new one gets index
        // 2 and the count becomes 3. Raising the count first would leave a gap. The stack's
        // maximum isn't checked.
        item.AddItemStackIndex(assistant.itemsStackCount().value);
        item.AddItemStackHeight(height);
        assistant.ReplaceItemsStackCount(assistant.itemsStackCount().value + 1);
        return item;
    }

    // The index is a position in the group's list, not a value read from the card. The cards must
    // exist already, as after OpenWindow and a Frame; otherwise at throws.
    UiEntity& Card(bool staff, int index) {
        std::vector<ecs::Entity*> cards;
        contexts()
            .ui()
            .GetGroup(staff ? UiMatcher::UIAssistantWindowStaffElement()
                            : UiMatcher::UIAssistantWindowUpgradeElement())
            .GetEntities(cards);
        return static_cast<UiEntity&>(*cards.at(size_t(index)));
    }
    UiEntity& Tab(bool staff) {
        std::vector<ecs::Entity*> tabs;
        contexts()
            .ui()
            .GetGroup(staff ? UiMatcher::UIAssistantWindowStuffTab()
                            : UiMatcher::UIAssistantWindowUpgradeTab())
            .GetEntities(tabs);
        return static_cast<UiEntity&>(*tabs.at(0));
    }
    void OpenWindow(int room) {
        UiEntity& request = contexts().ui().CreateEntity();
        request.isUIAssistantWindowOpen(true);
        request.AddUIAssistantWindowRoomIndex(room);
    }
    // Sets the balance outright; it doesn't add to it.
    void SetMoney(int money) { PlayerData().ReplacePlayerMoney(money); }

    UI::UIAssistantWindow* window = nullptr;
    std::vector<std::string> warnings;

private:
    int _hook = 0;
};

}  // namespace assistant_test
