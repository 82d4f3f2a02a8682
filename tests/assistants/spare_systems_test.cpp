// Pieces of the assistants that nothing runs or attaches, run here by hand: the wait that would
// end in a search, the debug log of each state flag and of the staff window's close, and the
// variant drawn by the assistant behind the hiring desk.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assistants/state_observer_systems.h"
#include "assistants/window_systems.h"
#include "assistants/work_cycle_systems.h"
#include "assistants/world_views.h"
#include "engine/assets/asset_folder.h"
#include "engine/bindings/model_renderer.h"
#include "engine/bindings/world_bindings.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "support/game_fixture.h"

namespace {

// Keeps log lines of every level from construction on, so a test can compare the whole output and
// not just search it.
class SpareAssistantSystemsTest : public GameFixture {
protected:
    SpareAssistantSystemsTest() {
        hook = engine::AddLogHook(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The hook writes into lines through this, so it has to go before the fixture does.
    ~SpareAssistantSystemsTest() override { engine::RemoveLogHook(hook); }

    int hook = 0;
    std::vector<std::string> lines;
};

TEST_F(SpareAssistantSystemsTest, AWaitingAssistantSearchesOnceItsDelayHasPassed) {
    systems->Add<Game::AssistantWaitClientSystem>(game());
    systems->Initialize();
    GameEntity& waiting = game().CreateEntity();
    waiting.isAssistant(true);
    waiting.AddRoomIndex(0);
    waiting.AddAssistantState(Game::AssistantState::Wait);
    waiting.AddDelay(0.5f);  // a time since start
    // Its delay is already due in the first frame, so the state alone can be what keeps it from
    // searching.
    GameEntity& busy = game().CreateEntity();
    busy.isAssistant(true);
    busy.AddRoomIndex(0);
    busy.AddAssistantState(Game::AssistantState::GoToClient);
    busy.AddDelay(0.0f);
    // Half the delay has gone by, so the wait must still hold. 0.25 is exact in binary, and two
    // such steps make exactly 0.5, so rounding can't decide the result.
    Frame(0.25);
    EXPECT_EQ(waiting.assistantState().value, Game::AssistantState::Wait);
    EXPECT_TRUE(waiting.hasDelay());
    Frame(0.25);
    EXPECT_EQ(waiting.assistantState().value, Game::AssistantState::SearchClient);
    EXPECT_FALSE(waiting.hasDelay());
    // Only the Wait state ends this way.
    EXPECT_EQ(busy.assistantState().value, Game::AssistantState::GoToClient);
    EXPECT_TRUE(busy.hasDelay());
}

TEST_F(SpareAssistantSystemsTest, ObserversLogEachStateFlagAndTheWindowsClose) {
    systems->Add<Game::AssistantStateObserverSystems>(game());
    systems->Add<UI::AssistantWindowCloseReactSystem>(contexts().ui());
    systems->Initialize();
    GameEntity& assistant = game().CreateEntity();
    assistant.AddHashCode(4242);
    assistant.isAssistantStateGoToClient(true);
    Frame();
    // The first flag stays set while the second is added. Since three lines are expected in all,
    // this also shows that a flag already logged isn't logged again in a later frame.
    assistant.isAssistantStateFindClient(true);
    contexts().ui().CreateEntity().isUIAssistantWindowClose(true);
    Frame();
    const std::vector<std::string> expected = {
        "<color=#E9D8A6>4242</color>  <color=#0A9396>AssistantStateGoToClient</color>",
        "<color=#E9D8A6>4242</color>  <color=#0A9396>AssistantStateFindClient</color>",
        "<color=#F1FAEE>Assistant window was close</color>"};
    // Stops the test on a wrong count, as the loop below indexes lines by the expected size. The
    // texts are searched for within each line, so a line may hold more around them.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
}

TEST_F(SpareAssistantSystemsTest, TheAssistantBehindTheDeskDrawsOneToFiveOnEnteringItsState) {
    // These locals are destroyed at the end of the test, before the fixture's scene. The folder
    // comes first because the assets read from it, and the bindings last because they refer to the
    // others.
    engine::testing::AssetFolder folder;
    engine::Assets folderAssets{folder.root()};
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::WorldBindings bindings{scene, folderAssets, physics, navigation};
    folder.Write("models/stand.json", R"({"name": "stand", "nodes": [
        {"name": "body", "parts": [{"shape": "sphere", "radius": 0.2}]}]})");
    // Transitions of zero duration let a single Update carry the animator into Behind or back to
    // Idle, so each visit below takes two updates.
    folder.Write("animations/stand.json", R"({"type": "AnimationController",
        "parameters": [{"name": "random", "kind": "Int"}, {"name": "behind", "kind": "Bool"}],
        "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Behind"}],
          "transitions": [
            {"from": "Idle", "to": "Behind", "duration": 0,
             "conditions": [{"parameter": "behind", "test": "If"}]},
            {"from": "Behind", "to": "Idle", "duration": 0,
             "conditions": [{"parameter": "behind", "test": "IfNot"}]}]}]})");
    engine::SceneObject& stand = scene.Create("Stand");
    stand.AddBehaviour<engine::ModelRenderer>().modelPath("models/stand.json");
    engine::Animator& animator = stand.AddBehaviour<engine::Animator>();
    animator.controllerPath("animations/stand.json");
    // The name must match the controller's state, since this is how the behaviour knows which
    // state to act on.
    stand.AddBehaviour<AssistantBehindStandStateBeh>().state = "Behind";

    std::set<int> drawn;
    // If the five values are equally likely, 100 visits miss a given one with a chance of 0.8 to
    // the power of 100, about 2 in 10 billion, so the test is practically never down to luck.
    for (int visit = 0; visit < 100; ++visit) {
        animator.SetBool("behind", true);
        scene.Update(1.0f / 60.0f);
        drawn.insert(animator.GetInteger("random"));
        // Leaving for another state draws nothing.
        const int kept = animator.GetInteger("random");
        animator.SetBool("behind", false);
        scene.Update(1.0f / 60.0f);
        EXPECT_EQ(animator.GetInteger("random"), kept);
    }
    // Comparing whole sets checks both sides at once: no value outside 1 to 5 was drawn, and none
    // of the five is missing.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));
    // The scene belongs to the fixture and outlives the locals above, so its objects are removed
    // while the assets and bindings they use still exist.
    scene.Clear();
}

}  // namespace
