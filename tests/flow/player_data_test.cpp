// The player data record: first start, records that lack values, and the debounced money save.

#include "flow/player_data/player_data_systems.h"

#include "core/configs/game_config.h"
#include "flow/data_storage/data_storage_systems.h"
#include "generated/game_cleanup_systems.h"
#include "support/game_fixture.h"

namespace {

// Runs the storage, player data and money save systems together, frame by frame, against the
// fixture's preferences. A test may put a record under "playerData" before Initialize; the first
// frame then yields a player entity with loaded or starting values. Later frames write the record
// back, and the tests look at its text, or at the times it changed, to see when saving happened.
class PlayerDataTest : public GameFixture {
protected:
    PlayerDataTest() {
        systems->Add<Core::DataStorage::DataStorageGroupSystems>(contexts());
        systems->Add<Core::PlayerData::PlayerDataGroupSystems>(game(), config);
        systems->Add<Game::PlayerMoneySaveBufferTimeUpdateSystem>(game(), config);
        systems->Add<Game::PlayerMoneySaveOnDelayBufferEndSystem>(game());
        systems->Add<GameCleanupSystems>(contexts());
    }
    GameEntity& playerData() { return *game().currentPlayerDataEntity(); }
    // Counts writes of the record by watching its text change from a marker.
    bool Written() {
        // Each call also sets the marker again, so it reports writes since the previous call;
        // several writes between two calls count as one.
        const bool written = preferences.GetString("playerData") != "marker";
        preferences.SetString("playerData", "marker");
        return written;
    }

    GameConfig config;
};

TEST_F(PlayerDataTest, FirstStartGivesStartingValuesAndSavesThemInTheSecondFrame) {
    systems->Initialize();
    Frame();
    EXPECT_EQ(playerData().playerMoney().value, 100);
    EXPECT_EQ(playerData().playerGameRoom().value, 0);
    EXPECT_EQ(playerData().playerGameLevelLoop().value, 1);
    EXPECT_EQ(playerData().playerGameLevelProgress().value, 0.0f);
    // The starting values exist after one frame, but the record is not written until the next.
    EXPECT_FALSE(preferences.HasKey("playerData"));
    Frame();
    // The whole text is compared, so it also shows that the level loop and level progress, though
    // set above, stay out of the record.
    EXPECT_EQ(preferences.GetString("playerData"),
              "{\"Core.PlayerData.PlayerCurrentGameLevelComponent\":0,"
              "\"Core.PlayerData.PlayerGameLevelCountComponent\":0,"
              "\"Core.PlayerData.PlayerGameRoomComponent\":0,"
              "\"Core.PlayerData.PlayerMoneyComponent\":100,"
              "\"Core.PlayerData.PlayerTotalScoreComponent\":0}");
}

TEST_F(PlayerDataTest, ARecordThatLacksValuesGetsTheirFirstStartValues) {
    // 35 differs from the starting 100, so a loaded amount overwritten by the default would show.
    preferences.SetString("playerData", "{\"Core.PlayerData.PlayerMoneyComponent\":35}");
    systems->Initialize();
    Frame();
    EXPECT_EQ(playerData().playerMoney().value, 35);
    EXPECT_EQ(playerData().playerGameRoom().value, 0);
    EXPECT_EQ(playerData().playerTotalScore().value, 0);
    EXPECT_EQ(playerData().playerCurrentGameLevel().value, 0);
    EXPECT_EQ(playerData().playerGameLevelCount().value, 0);
    // The second frame writes the filled-in values back, so the stored record becomes complete
    // too.
    Frame();
    EXPECT_NE(preferences.GetString("playerData").find("PlayerGameRoomComponent\":0"),
              std::string::npos);
}

TEST_F(PlayerDataTest, MoneyIsSavedOnceItHasBeenQuietForTheSaveDelay) {
    preferences.SetString("playerData", "{\"Core.PlayerData.PlayerMoneyComponent\":10}");
    systems->Initialize();
    Frame();
    while (clock.timeSinceStartPrecise() < 10.0) Frame();
    // Called only to set the marker; otherwise the first check in the loop would report a write
    // that came before the money change.
    Written();
    playerData().ReplacePlayerMoney(20);  // at 10.0 s
    std::vector<double> writes;
    while (clock.timeSinceStartPrecise() < 12.0) {
        // The window is 0.018 s wide, slightly more than a frame of 1/60 s, so frames of that
        // length cannot step over it.
        if (std::abs(clock.timeSinceStartPrecise() - 10.3) < 0.009)
            playerData().ReplacePlayerMoney(20);  // the same value still moves the deadline
        Frame();
        if (Written()) writes.push_back(clock.timeSinceStartPrecise());
    }
    // Running on to 12.0 s leaves over a second for a surplus write to appear. A deadline still
    // counted from 10.0 s would save near 10.5 s and fail the lower bound below.
    ASSERT_EQ(writes.size(), 1u);
    // Requested in the first frame at or after 10.3 + 0.5 s, written in the frame after it.
    EXPECT_GE(writes[0], 10.8);
    // The 2.5 frames leave room for the request frame, the write frame and rounding of the clock.
    EXPECT_LT(writes[0], 10.8 + 2.5 / 60.0);
}

TEST_F(PlayerDataTest, MoneyOfAnotherEntityNeitherSetsADeadlineNorSaves) {
    systems->Initialize();
    Frame();
    GameEntity& other = game().CreateEntity();
    // With its own key and money this entity resembles a record that could be saved; what it lacks
    // is being the current player data.
    other.AddDataKey("other");
    other.AddPlayerMoney(5);
    // About one second at 60 frames per second, twice the 0.5 s save delay, so a deadline set by
    // mistake would have time to run out.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(other.hasDelay());
    EXPECT_FALSE(preferences.HasKey("other"));
}

}  // namespace
