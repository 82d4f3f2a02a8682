// The run of the game in one process: what is written when the application goes away.

#include "core/entry/game_runner.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/world_draw_list.h"
#include "generated/contexts.h"

namespace {

// Runs the whole game without a window over a save folder of its own, and checks what reaches the
// preferences and the world draw list. Each test builds a runner from Options, steps it at 60
// frames a second with Frames, and feeds it platform events where needed. The folder belongs to
// the fixture, so two runners built one after the other in a test share one save.
class GameRunnerTest : public ::testing::Test {
protected:
    Core::RunOptions Options() const {
        Core::RunOptions options;
        options.assets = SPOTTER_ASSETS_DIR;
        options.save = save.root();
        return options;
    }
    static void Frames(Core::GameRunner& game, int count,
                       std::vector<engine::PlatformEvent> events = {}) {
        // The events go to the first frame only; the rest run without any, so a pause or resize
        // isn't repeated.
        for (int i = 0; i < count; ++i)
            game.Frame(1.0 / 60.0, i == 0 ? events : std::vector<engine::PlatformEvent>{});
    }
    static engine::PlatformEvent Event(engine::PlatformEvent::Kind kind) {
        engine::PlatformEvent event;
        event.kind = kind;
        return event;
    }
    engine::testing::AssetFolder save;
};

TEST_F(GameRunnerTest, PausingWritesTheMoneyThatWaitsForItsDeadline) {
    Core::GameRunner game(Options());
    Frames(game, 60);
    GameEntity& playerData = *game.contexts().game().currentPlayerDataEntity();
    playerData.ReplacePlayerMoney(345);
    // One frame is a sixtieth of a second, well short of the deadline, so the new amount must not
    // be in the preferences yet.
    Frames(game, 1);  // the deadline is half a second away
    EXPECT_EQ(game.preferences().GetString("playerData").find("345"), std::string::npos);
    Frames(game, 1, {Event(engine::PlatformEvent::Kind::Paused)});
    EXPECT_FALSE(game.preferences().hasPending());
    EXPECT_NE(game.preferences().GetString("playerData").find("PlayerMoneyComponent\":345"),
              std::string::npos);
}

TEST_F(GameRunnerTest, QuittingWritesTheLastMoneyAndARestartStartsFresh) {
    {
        // The inner scope ends this run: the runner's destruction has to write the 77, one frame
        // after it was set.
        Core::GameRunner game(Options());
        Frames(game, 10);
        game.contexts().game().currentPlayerDataEntity()->ReplacePlayerMoney(77);
        Frames(game, 1);
    }
    Core::GameRunner again(Options());
    Frames(again, 1);
    EXPECT_EQ(again.contexts().game().currentPlayerDataEntity()->playerMoney().value, 77);
    EXPECT_EQ(again.screen(), "loading");
}

// World labels grow with the window's height as the screens do, and follow a resize.
TEST_F(GameRunnerTest, WorldLabelsScaleWithTheWindowHeight) {
    Core::RunOptions options = Options();
    options.size = glm::ivec2(540, 960);
    Core::GameRunner game(options);
    Frames(game, 2);
    engine::WorldDrawList world;
    game.BuildWorldDrawList(world);
    EXPECT_FLOAT_EQ(world.labelScale, 1.0f);
    engine::PlatformEvent resized = Event(engine::PlatformEvent::Kind::Resized);
    resized.size = glm::vec2(1920.0f, 1080.0f);
    Frames(game, 1, {resized});
    game.BuildWorldDrawList(world);
    // Only the height counts: 1080 / 960 = 1.125, although the width grew from 540 to 1920.
    EXPECT_FLOAT_EQ(world.labelScale, 1080.0f / 960.0f);
}

}  // namespace
