// The dormant level-progress systems and the money arithmetic they share with the game.

#include "flow/player_data/level_progress.h"

#include <limits>

#include "flow/player_data/money.h"
#include "support/game_fixture.h"

namespace {

// Checks money addition at the int limits, then runs one reactive system per fixture test against
// a single player data entity. The fixture gives that entity 100 money and level 4. Each of those
// tests adds its system, creates the entities that trigger it, calls Execute once per round and
// reads the outcome back from player data.
TEST(MoneyTest, AdditionsStopAtTheLimitsInsteadOfWrapping) {
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    EXPECT_EQ(Core::PlayerData::AddMoney(100, 5), 105);
    // The plain sum would land 3 past the largest int, and signed overflow is undefined in C++.
    EXPECT_EQ(Core::PlayerData::AddMoney(top - 2, 5), top);
    EXPECT_EQ(Core::PlayerData::AddMoney(bottom + 1, -5), bottom);
    // Zero is no floor: spending 25 out of 10 leaves -15.
    EXPECT_EQ(Core::PlayerData::AddMoney(10, -25), -15);
}

class LevelProgressTest : public GameFixture {
protected:
    LevelProgressTest() {
        // Must come first, since playerData() dereferences the entity that carries this flag.
        game().isStaticCurrentPlayerData(true);
        playerData().AddPlayerMoney(100);
        playerData().AddPlayerCurrentGameLevel(4);
    }
    GameEntity& playerData() { return *game().currentPlayerDataEntity(); }
};

TEST_F(LevelProgressTest, AStartedLevelCountsOnceAndWrapsBeforeTheTop) {
    systems->Add<Core::PlayerData::StartPlayGameLevelReactSystem>(game());
    // The second count is two below the largest int; one more start gives 0, not 2147483646.
    for (auto [count, next] : {std::pair{5, 6}, std::pair{2147483645, 0}}) {
        playerData().ReplacePlayerGameLevelCount(count);
        // Two starts within one Execute add one, so 5 becomes 6 and not 7.
        game().CreateEntity().isGameStarted(true);
        game().CreateEntity().isGameStarted(true);
        systems->Execute();
        EXPECT_EQ(playerData().playerGameLevelCount().value, next);
        EXPECT_TRUE(playerData().systemTriggerSaveData());
        EXPECT_EQ(playerData().playerGameLevelPlayTime().value, 0);
    }
}

TEST_F(LevelProgressTest, ARestartWithoutAPlayTimeCountsItAsZero) {
    systems->Add<Core::PlayerData::PlayerRestartCurrentGameLevelReactSystem>(contexts().state(),
                                                                             game());
    // The fraction is dropped: with no earlier play time, 12.7 seconds are stored as 12.
    clock.Advance(12.7);
    contexts().state().CreateEntity().transitionRestartLevel(true);
    systems->Execute();
    EXPECT_EQ(playerData().playerCurrentGameLevel().value, 4);
    EXPECT_EQ(playerData().playerGameLevelPlayTime().value, 12);
    EXPECT_FALSE(playerData().systemTriggerSaveData());
}

TEST_F(LevelProgressTest, RewardsArePaidOncePerRewardedEntity) {
    systems->Add<Core::Common::GiveMoneyRewardToPlayerSystem>(contexts());
    // Both are paid in the single Execute: 100 + 10 + 15 = 125.
    for (int reward : {10, 15}) {
        GameEntity& rewarded = game().CreateEntity();
        rewarded.AddPlayerMoneyReward(reward);
        rewarded.isPlayerMoneyRewardRequest(true);
    }
    game().CreateEntity().isPlayerMoneyRewardRequest(true);  // no reward: filtered out
    systems->Execute();
    EXPECT_EQ(playerData().playerMoney().value, 125);
    EXPECT_TRUE(playerData().systemTriggerSaveData());
}

}  // namespace
