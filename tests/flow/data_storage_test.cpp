// Save records: their exact text, the lenient conversions on load, and damaged records.

#include "flow/data_storage/data_storage_systems.h"

#include "generated/game_cleanup_systems.h"
#include "support/game_fixture.h"

namespace {

// Runs the storage systems against the fixture's preferences. A test makes an entity with a key,
// raises its load or save trigger and runs a frame; the key is also the name of the record in the
// preferences.
class DataStorageTest : public GameFixture {
protected:
    DataStorageTest() {
        systems->Add<Core::DataStorage::DataStorageGroupSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
    }

    GameEntity& Owner(const std::string& key) {
        GameEntity& entity = game().CreateEntity();
        entity.AddDataKey(key);
        return entity;
    }
};

TEST_F(DataStorageTest, RecordHoldsSavableComponentsInRegistryOrderWithoutBlanks) {
    GameEntity& entity = Owner("playerData");
    // Added in another order than the record below expects, so the order of the members can't come
    // from the order of adding. The zeros must be written out too, not left out as defaults.
    entity.AddPlayerTotalScore(0);
    entity.AddPlayerMoney(250);
    entity.AddPlayerGameRoom(1);
    entity.AddPlayerGameLevelCount(0);
    entity.AddPlayerCurrentGameLevel(0);
    entity.AddPlayerCurrentScore(7);  // not saved
    entity.AddDelay(3.0f);            // not saved
    entity.systemTriggerSaveData(true);
    Frame();
    EXPECT_EQ(preferences.GetString("playerData"),
              "{\"Core.PlayerData.PlayerCurrentGameLevelComponent\":0,"
              "\"Core.PlayerData.PlayerGameLevelCountComponent\":0,"
              "\"Core.PlayerData.PlayerGameRoomComponent\":1,"
              "\"Core.PlayerData.PlayerMoneyComponent\":250,"
              "\"Core.PlayerData.PlayerTotalScoreComponent\":0}");

    // With nothing savable on the entity a record is still written, and the data key itself is not
    // part of it.
    GameEntity& empty = Owner("empty");
    empty.systemTriggerSaveData(true);
    Frame();
    EXPECT_EQ(preferences.GetString("empty"), "{}");
}

TEST_F(DataStorageTest, LoadConvertsLeniently) {
    // The two halves tell rounding to even from the other rules: 2.5 goes down to 2 and 3.5 up to
    // 4. Numbers in strings may have blanks around them, and null still adds the component, with
    // 0.
    struct Case {
        const char* stored;
        int money;
    } cases[] = {{"2.5", 2},  {"3.5", 4},  {"\"42\"", 42}, {"\" -7 \"", -7},
                 {"true", 1}, {"null", 0}, {"-12", -12}};
    for (const Case& c : cases) {
        // A key of its own for each case, so no case reads the record of an earlier one.
        const std::string key = std::string("case") + c.stored;
        preferences.SetString(
            key, std::string("{\"Core.PlayerData.PlayerMoneyComponent\":") + c.stored + "}");
        GameEntity& entity = Owner(key);
        entity.systemTriggerLoadData(true);
        Frame();
        ASSERT_TRUE(entity.hasPlayerMoney()) << c.stored;
        EXPECT_EQ(entity.playerMoney().value, c.money) << c.stored;
    }
}

TEST_F(DataStorageTest, MissingRecordFailsAndLeavesTheEntityAsItWas) {
    GameEntity& entity = Owner("nothing");
    entity.AddPlayerMoney(9);
    bool failed = false, succeeded = false;
    entity.systemTriggerLoadData(true);
    // Execute and Cleanup are called apart here because the result flags last only until Cleanup;
    // they have to be read in between.
    clock.Advance(1.0 / 60.0);
    systems->Execute();
    failed = entity.systemTriggerLoadingDataFailed();
    succeeded = entity.systemTriggerLoadingDataSuccessful();
    systems->Cleanup();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(entity.playerMoney().value, 9);
    EXPECT_FALSE(entity.systemTriggerLoadingDataFailed());  // one frame only
    // A failed load must not leave an empty record behind, or the key would look saved from then
    // on.
    EXPECT_FALSE(preferences.HasKey("nothing"));
}

TEST_F(DataStorageTest, DamagedRecordIsKeptAsideAndTheRestOfTheBatchLoads) {
    // Only the money is unreadable; the room, 3, would load by itself. That makes its absence
    // below proof that the record is rejected as a whole.
    const std::string damaged =
        "{\"Core.PlayerData.PlayerMoneyComponent\":\"lots\","
        "\"Core.PlayerData.PlayerGameRoomComponent\":3}";
    preferences.SetString("bad", damaged);
    preferences.SetString("broken", "{not json");
    preferences.SetString("good", "{\"Core.PlayerData.PlayerMoneyComponent\":5}");
    GameEntity& bad = Owner("bad");
    GameEntity& broken = Owner("broken");
    GameEntity& good = Owner("good");
    // All three load in the same turn, with the good entity created last, so a failure that ended
    // the batch early would show.
    for (GameEntity* entity : {&bad, &broken, &good}) entity->systemTriggerLoadData(true);
    clock.Advance(1.0 / 60.0);
    systems->Execute();
    EXPECT_TRUE(bad.systemTriggerLoadingDataFailed());
    EXPECT_FALSE(bad.hasPlayerGameRoom());  // nothing of a damaged record is applied
    EXPECT_TRUE(broken.systemTriggerLoadingDataFailed());
    EXPECT_TRUE(good.systemTriggerLoadingDataSuccessful());
    EXPECT_EQ(good.playerMoney().value, 5);
    // The copy goes under the key with ".damaged" added and must match the stored text exactly,
    // even where that text is not JSON at all.
    EXPECT_EQ(preferences.GetString("bad.damaged"), damaged);
    EXPECT_EQ(preferences.GetString("broken.damaged"), "{not json");
    EXPECT_GE(engine::ErrorCount(), 2u);
}

TEST_F(DataStorageTest, MembersThatNameNoSavableComponentAreSkipped) {
    // In turn: a short name, a name in the wrong case, two components that exist but are not
    // savable, and one valid member. The valid one must still load, so unknown members don't count
    // as damage.
    preferences.SetString("record",
                          "{\"PlayerMoney\":1,\"core.playerdata.PlayerMoneyComponent\":2,"
                          "\"Core.DataStorage.DataKeyComponent\":\"x\","
                          "\"Game.DelayComponent\":4,"
                          "\"Core.PlayerData.PlayerGameRoomComponent\":2}");
    GameEntity& entity = Owner("record");
    entity.systemTriggerLoadData(true);
    Frame();
    EXPECT_FALSE(entity.hasPlayerMoney());
    EXPECT_FALSE(entity.hasDelay());
    EXPECT_EQ(entity.dataKey().value, "record");
    EXPECT_EQ(entity.playerGameRoom().value, 2);
}

TEST_F(DataStorageTest, LoadThenSaveInOneTurnWritesTheLoadedValuesBack) {
    preferences.SetString("both", "{\"Core.PlayerData.PlayerMoneyComponent\":-40}");
    GameEntity& entity = Owner("both");
    // The 1 shows which runs first: if the save came before the load, it would overwrite the
    // stored -40 with 1.
    entity.AddPlayerMoney(1);
    entity.systemTriggerLoadData(true);
    entity.systemTriggerSaveData(true);
    Frame();
    EXPECT_EQ(preferences.GetString("both"), "{\"Core.PlayerData.PlayerMoneyComponent\":-40}");
}

}  // namespace
