// Level events from transitions, their parameters, and what reaches the publisher's kit.

#include <gtest/gtest.h>

#include "core/entry/game_core.h"
#include "generated/analytic_cleanup_systems.h"
#include "generated/state_cleanup_systems.h"
#include "services/analytics/analytic_group_systems.h"
#include "services/analytics/other_adapters.h"
#include "services/analytics/zorvane.h"
#include "support/game_fixture.h"

namespace {

using Adapters::EventGameLevelParameters;

// Captures level events as the adapter's listener would see them, and the log's lines.
class AnalyticsTest : public GameFixture {
protected:
    // The hook sees each line the engine logs while the fixture lives, so the lines logged during
    // Initialize are captured too.
    AnalyticsTest() {
        _hook = engine::AddLogHook(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        // state() dereferences appStateEntity() without a check, so the flag that makes this
        // entity is set before a test can ask for it.
        contexts().state().isStaticAppState(true);
    }
    // Runs the analytic group as a whole, with the state clean-up added after it so that the
    // transition flags are still there when the group executes. LevelEventTest adds its systems
    // one by one instead and must not call this as well.
    void BuildGroup() {
        systems->Add<Core::Analytics::AnalyticGroupSystems>(contexts());
        systems->Add<StateCleanupSystems>(contexts());
        systems->Initialize();
    }
    // The hook's lambda holds this, so it has to go before the fixture does. AppFocus and AppPause
    // are static and outlive the test; clearing them keeps handlers of this test's systems from
    // being called in the next one.
    ~AnalyticsTest() override {
        engine::RemoveLogHook(_hook);
        Core::GameCore::AppFocus.Clear();
        Core::GameCore::AppPause.Clear();
    }

    // A player record as a first start makes it.
    GameEntity& FreshPlayer() {
        // The flag makes the player entity, so it comes before the lookup. Play time is left unset
        // here; a test that needs it adds it.
        contexts().game().isStaticCurrentPlayerData(true);
        GameEntity& player = *contexts().game().currentPlayerDataEntity();
        player.ReplacePlayerCurrentGameLevel(0);
        player.ReplacePlayerGameLevelCount(0);
        player.ReplacePlayerGameLevelProgress(0.0f);
        player.ReplacePlayerGameLevelLoop(1);
        return player;
    }
    StateEntity& state() { return *contexts().state().appStateEntity(); }
    // Counts lines that begin with start: rfind with position 0 can match only at the front. It
    // reads log, which Frames empties, so call it before the next Frames.
    int Lines(const std::string& start) {
        int count = 0;
        for (const std::string& line : log) count += line.rfind(start, 0) == 0 ? 1 : 0;
        return count;
    }
    // Runs frames, keeping the calls that reached the publisher's kit.
    void Frames(int count) {
        // The clock moves first so that the systems see the new time, and Cleanup follows each
        // Execute, so one-frame entities and flags never last into the next pass.
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0 / 60.0);
            systems->Execute();
            systems->Cleanup();
        }
        // Calls pile up in sent over the whole test while log starts afresh. The first call also
        // sorts through whatever was logged since the constructor.
        for (const std::string& line : log)
            if (line.rfind("Quillbrook.", 0) == 0) sent.push_back(line);
        log.clear();
    }
    // Callers read the value with std::get, which throws on another type, so each lookup checks
    // the stored type along with the number or text.
    const EventGameLevelParameters::Value& At(const EventGameLevelParameters& set,
                                              const char* key) {
        const auto* value = set.Find(key);
        EXPECT_NE(value, nullptr) << key;
        return *value;
    }

    std::vector<std::string> log;
    std::vector<std::string> sent;

private:
    int _hook = 0;
};

// Records what the adapter's listeners are given: a reactive system on the same flags that runs
// just before them.
class EventRecorder final : public ecs::ReactiveSystem<AnalyticEntity> {
public:
    // Either flag being added wakes the recorder, so starts and finishes land in one list in the
    // order they are handled.
    explicit EventRecorder(AnalyticContext& context)
        : ReactiveSystem(context, {AnalyticMatcher::GameLevelStart().Added(),
                                   AnalyticMatcher::GameLevelFinish().Added()}) {}
    // Holds parameter sets built while the event entities exist, so they can be read after the
    // frame's clean-up. A reference into the vector may dangle once another event is recorded; the
    // tests finish with theirs before running the next frame.
    std::vector<EventGameLevelParameters> events;

private:
    bool Filter(const AnalyticEntity&) const override { return true; }
    void Execute(ecs::Entities<AnalyticEntity> entities) override {
        for (AnalyticEntity& event : entities)
            events.push_back(Core::Analytics::Zorvane::ParametersOf(event));
    }
};

TEST_F(AnalyticsTest, EnteringTheGameSendsOneStartEventInTheNextFrame) {
    BuildGroup();
    // Checked before any Frames call, since that would clear the line away.
    EXPECT_EQ(Lines("InitializeZorvaneSystem successful"), 1);
    FreshPlayer();
    Frames(1);
    state().transitionGame(true);
    // Since sent grows only inside Frames, this says that the frame before the transition reached
    // the kit with nothing.
    EXPECT_TRUE(sent.empty());
    Frames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "Quillbrook.OnGameStarted(levelNumber: \"0\")");
    // The event entity has served its listeners and is gone by the end of the same frame.
    EXPECT_EQ(contexts().analytic().GetGroup(AnalyticMatcher::GameLevelStart()).count(), 0u);
    // Three more frames without a new transition add nothing: one entry gives one event, not one
    // per frame.
    Frames(3);
    EXPECT_EQ(sent.size(), 1u);
    state().transitionGame(true);  // entering again, in another frame
    Frames(1);
    EXPECT_EQ(sent.size(), 2u);
}

// Puts the systems together by hand because the recorder has to sit in the middle of the order,
// which the ready-made group doesn't allow.
class LevelEventTest : public AnalyticsTest {
protected:
    LevelEventTest() {
        // The group's order, with the recorder between the events and the adapter's listeners.
        systems->Add<Core::Analytics::GameLevelStartReactSystem>(contexts());
        systems->Add<Core::Analytics::GameLevelFinishWithWinReactSystem>(contexts());
        systems->Add<Core::Analytics::GameLevelFinishWithLooseReactSystem>(contexts());
        // The systems own the recorder; this pointer is good for as long as they are.
        recorder = &systems->Add<EventRecorder>(contexts().analytic());
        systems->Add<Core::Analytics::Zorvane::InitializeZorvaneSystem>(contexts().analytic());
        systems->Add<Core::Analytics::Zorvane::ZorvaneGameLevelStartEventListenerSystem>(
            contexts());
        systems->Add<Core::Analytics::Zorvane::ZorvaneGameLevelFinishEventListenerSystem>(
            contexts());
        // Both clean-ups come last, after the recorder and the listeners have had the frame's
        // events.
        systems->Add<AnalyticCleanupSystems>(contexts());
        systems->Add<StateCleanupSystems>(contexts());
        systems->Initialize();
    }
    EventRecorder* recorder = nullptr;
};

TEST_F(LevelEventTest, AStartEventCarriesThePlayersLevelAndCountAndFixedValues) {
    GameEntity& player = FreshPlayer();
    player.ReplacePlayerCurrentGameLevel(12);
    player.ReplacePlayerGameLevelCount(7);
    // Progress and play time are given values here to show that a start event ignores them: both
    // are expected as 0 below.
    player.ReplacePlayerGameLevelProgress(0.5f);
    player.ReplacePlayerGameLevelPlayTime(30);
    state().transitionGame(true);
    Frames(1);
    ASSERT_EQ(recorder->events.size(), 1u);
    const EventGameLevelParameters& start = recorder->events[0];
    // One entry for each of the twelve arguments the full constructor takes, with the level number
    // in front.
    ASSERT_EQ(start.Parameters.size(), 12u);
    EXPECT_EQ(start.Parameters[0].first, "level_number");
    EXPECT_EQ(std::get<int32_t>(At(start, "level_number")), 12);
    EXPECT_EQ(std::get<int32_t>(At(start, "level_count")), 7);
    EXPECT_EQ(std::get<std::string>(At(start, "level_name")), "dummy");
    EXPECT_EQ(std::get<std::string>(At(start, "result")), "start");
    EXPECT_EQ(std::get<int32_t>(At(start, "level_loop")), 1);
    EXPECT_EQ(std::get<int32_t>(At(start, "time")), 0);
    EXPECT_EQ(std::get<int32_t>(At(start, "progress")), 0);
    EXPECT_EQ(std::get<int32_t>(At(start, "continue")), 0);
    // Comparing the whole vector also proves that nothing else was sent.
    EXPECT_EQ(sent, std::vector<std::string>{"Quillbrook.OnGameStarted(levelNumber: \"12\")"});

    // Without a current level the start event takes the default 1.
    player.RemovePlayerCurrentGameLevel();
    state().transitionGame(true);
    Frames(1);
    EXPECT_EQ(std::get<int32_t>(At(recorder->events.back(), "level_number")), 1);
}

TEST_F(LevelEventTest, FinishEventsCarryLoopTimeAndProgressAndZeroWhereThePlayerHasNone) {
    GameEntity& player = FreshPlayer();
    player.ReplacePlayerGameLevelLoop(3);
    player.ReplacePlayerGameLevelCount(7);
    player.ReplacePlayerGameLevelPlayTime(95);
    struct Case {
        float progress;
        int32_t perCent;
    };
    // The fraction becomes whole per cent by dropping what is left over, not by rounding: 0.999
    // gives 99.9 and so 99. A level therefore shows 100 only when it is really complete.
    for (const Case& test : {Case{0.5f, 50}, Case{0.999f, 99}, Case{1.0f, 100}}) {
        player.ReplacePlayerGameLevelProgress(test.progress);
        state().transitionVictory(true);
        Frames(1);
        const EventGameLevelParameters& win = recorder->events.back();
        EXPECT_EQ(std::get<int32_t>(At(win, "progress")), test.perCent) << test.progress;
        EXPECT_EQ(std::get<int32_t>(At(win, "level_loop")), 3);
        EXPECT_EQ(std::get<int32_t>(At(win, "level_count")), 7);
        EXPECT_EQ(std::get<int32_t>(At(win, "time")), 95);
        EXPECT_EQ(std::get<std::string>(At(win, "result")), "win");
    }
    // The kit's call has no room for loop, time or progress, which is why those are checked
    // through the recorder.
    EXPECT_EQ(sent.back(),
              "Quillbrook.OnGameFinished(levelComplete: true, score: 0, eventProperties: none)");

    // A record loaded from storage has no loop, progress or play time.
    player.RemovePlayerGameLevelLoop();
    player.RemovePlayerGameLevelProgress();
    player.RemovePlayerGameLevelPlayTime();
    // With the three components gone, time and progress fall back to 0 but the loop falls back to
    // 1, the value a fresh player has.
    state().transitionDefeat(true);
    Frames(1);
    const EventGameLevelParameters& loss = recorder->events.back();
    EXPECT_EQ(std::get<std::string>(At(loss, "result")), "loose");
    EXPECT_EQ(std::get<int32_t>(At(loss, "time")), 0);
    EXPECT_EQ(std::get<int32_t>(At(loss, "progress")), 0);
    EXPECT_EQ(std::get<int32_t>(At(loss, "level_loop")), 1);
    EXPECT_EQ(sent.back(),
              "Quillbrook.OnGameFinished(levelComplete: false, score: 0, eventProperties: none)");
    // The win event is made by another system than the loss, so its fallback for the loop is
    // checked separately.
    state().transitionVictory(true);
    Frames(1);
    EXPECT_EQ(std::get<int32_t>(At(recorder->events.back(), "level_loop")), 1);
}

// FreshPlayer is left out on purpose. Both a start and a finish are asked for, and a second frame
// would show an event that came late.
TEST_F(LevelEventTest, WithoutPlayerDataNoEventIsMade) {
    state().transitionGame(true);
    state().transitionVictory(true);
    Frames(2);
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(AnalyticsTest, FocusAndPauseBecomeEntitiesThatLiveUntilTheEndOfTheFrame) {
    BuildGroup();
    // The entities are made while Raise runs, so they can be counted before any frame. Two focus
    // changes give two entities, and losing focus counts as much as gaining it.
    Core::GameCore::AppFocus.Raise(false);
    Core::GameCore::AppFocus.Raise(true);
    Core::GameCore::AppPause.Raise(true);
    EXPECT_EQ(contexts().analytic().GetGroup(AnalyticMatcher::ApplicationFocusEvent()).count(), 2u);
    EXPECT_EQ(contexts().analytic().GetGroup(AnalyticMatcher::ApplicationPauseEvent()).count(), 1u);
    Frames(1);
    EXPECT_EQ(contexts().analytic().count(), 1u);  // only the adapter's own entity
}

TEST(ZorvaneAdapter, OnlyResultWinCompletesALevel) {
    std::vector<std::string> lines;
    const int hook = engine::AddLogHook(
        [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Adapters::ZorvaneAnalytics::Zorvane adapter;
    // The comparison is exact, capitals included: "Win" is reported as not complete, just like
    // "loose".
    for (const char* result : {"win", "loose", "Win"})
        adapter.GameLevelFinish(
            EventGameLevelParameters(1, "", 0, "", 1, false, "", "", result, 0, 0, 0));
    // A missing result is treated differently from a wrong one: it is reported as complete, as the
    // fourth line below shows.
    adapter.GameLevelFinish(EventGameLevelParameters());  // no result at all
    adapter.GameLevelStart(EventGameLevelParameters());   // no level number
    // A negative number goes through unchanged as "-4", while the missing one above is sent as
    // "0".
    EventGameLevelParameters negative(-4, "", 0, "", 1, false, "", "", "", 0, 0, 0);
    adapter.GameLevelStart(negative);
    // The hook refers to the local vector. It is removed before the ASSERT below, which would
    // leave the test early on failure and skip a later removal.
    engine::RemoveLogHook(hook);
    const std::string finished = "Quillbrook.OnGameFinished(levelComplete: ";
    // One line for each adapter call: four finishes and two starts.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], finished + "true, score: 0, eventProperties: none)");
    EXPECT_EQ(lines[1], finished + "false, score: 0, eventProperties: none)");
    EXPECT_EQ(lines[2], finished + "false, score: 0, eventProperties: none)");
    EXPECT_EQ(lines[3], finished + "true, score: 0, eventProperties: none)");
    EXPECT_EQ(lines[4], "Quillbrook.OnGameStarted(levelNumber: \"0\")");
    EXPECT_EQ(lines[5], "Quillbrook.OnGameStarted(levelNumber: \"-4\")");
}

TEST(AppMetricaAdapter, LogsOneLinePerParameter) {
    const EventGameLevelParameters set(3, "gym", 0, "normal", 1, true, "normal", "classic", "win",
                                       12, 50, 0);
    const std::string text = Adapters::AppMetricaAnalytics::AppMetrica::Lines(set);
    EXPECT_EQ(text.rfind("level_number=3\n", 0), 0u);
    // Twelve parameters have eleven line breaks between them: the last line has none after it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
    // The breaks on both sides pin down the whole line, and the bool is written with a capital.
    EXPECT_NE(text.find("\nlevel_random=True\n"), std::string::npos);
    EXPECT_EQ(Adapters::AppMetricaAnalytics::AppMetrica::Lines(EventGameLevelParameters()), "");
    // Dummy fills an empty set with default values, among them a progress of 100, where the set
    // before it gave no text.
    EventGameLevelParameters defaults;
    defaults.Dummy();
    EXPECT_NE(Adapters::AppMetricaAnalytics::AppMetrica::Lines(defaults).find("progress=100"),
              std::string::npos);
}

}  // namespace
