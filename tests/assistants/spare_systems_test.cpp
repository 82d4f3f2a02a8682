// Systems of the assistants that no group runs, run here by hand: the wait that would end in a
// search, the debug log of each state flag and of the staff window's close.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assistants/state_observer_systems.h"
#include "assistants/window_systems.h"
#include "assistants/work_cycle_systems.h"
#include "engine/log/log.h"
#include "support/game_fixture.h"

namespace {

class SpareAssistantSystemsTest : public GameFixture {
protected:
    SpareAssistantSystemsTest() {
        hook = engine::AddLogHook(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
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
    GameEntity& busy = game().CreateEntity();
    busy.isAssistant(true);
    busy.AddRoomIndex(0);
    busy.AddAssistantState(Game::AssistantState::GoToClient);
    busy.AddDelay(0.0f);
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
    assistant.isAssistantStateFindClient(true);
    contexts().ui().CreateEntity().isUIAssistantWindowClose(true);
    Frame();
    const std::vector<std::string> expected = {
        "<color=#E9D8A6>4242</color>  <color=#0A9396>AssistantStateGoToClient</color>",
        "<color=#E9D8A6>4242</color>  <color=#0A9396>AssistantStateFindClient</color>",
        "<color=#F1FAEE>Assistant window was close</color>"};
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
}

}  // namespace
