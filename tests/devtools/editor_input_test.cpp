/*
 * Checks the developer shortcuts that change the game from the keyboard: money on the digits, the
 * assistant window on A and S, serving clients on left Shift+D and paying at service points on
 * left Shift+C. The fixture registers the input system over the game's contexts and gives the
 * player 50 money and room 1. A test sets up entities, sends key events through Keys, which
 * executes the systems once, and then reads components or newly created entities. Held keys stay
 * held between calls, so a test that needs a fresh press must let the key go first.
 */
#include "devtools/editor_input_system.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

using engine::PlatformEvent;

// The context hands out base pointers, which are cast without a check, so EntityType must be the
// type that this context creates.
template <typename EntityType, typename ContextType>
std::vector<EntityType*> All(ContextType& context) {
    std::vector<ecs::Entity*> buffer;
    context.GetEntities(buffer);
    std::vector<EntityType*> entities;
    for (ecs::Entity* entity : buffer) entities.push_back(static_cast<EntityType*>(entity));
    return entities;
}

class EditorInputTest : public GameFixture {
protected:
    EditorInputTest() {
        systems->Add<Core::DeveloperMode::EditorInputSystem>(contexts());
        playerData().AddPlayerMoney(50);
        playerData().AddPlayerGameRoom(1);
    }

    // Creates the player record on first use by setting its flag on the context, and finds the
    // existing one afterwards, so the constructor's calls all fill the same entity.
    GameEntity& playerData() {
        if (GameEntity* entity = game().currentPlayerDataEntity()) return *entity;
        game().isStaticCurrentPlayerData(true);
        return *game().currentPlayerDataEntity();
    }

    // One frame in which these keys go down (and stay held) and those are let go.
    void Keys(std::vector<std::string> down, std::vector<std::string> up = {}) {
        input.BeginFrame();
        // Presses are handled before releases, so a key named in both lists goes down and up
        // within the one frame and is free for a new press in the next.
        for (const std::string& key : down)
            input.Handle({PlatformEvent::Kind::KeyDown, 0, {}, {}, key, {}});
        for (const std::string& key : up)
            input.Handle({PlatformEvent::Kind::KeyUp, 0, {}, {}, key, {}});
        systems->Execute();
    }

    GameEntity& Client(int room) {
        GameEntity& client = game().CreateEntity();
        client.isClient(true);
        client.isClientStateWaitForItem(true);
        client.AddRoomIndex(room);
        return client;
    }

    // Sets the flag that matches the given state and clears the other three. Hide matches none of
    // the four, so such a point carries no state flag at all.
    GameEntity& Point(int hash, Game::ServicePointState state) {
        GameEntity& point = game().CreateEntity();
        point.isServicePoint(true);
        point.AddHashCode(hash);
        point.isServicePointStateReadyToUse(state == Game::ServicePointState::ReadyToUse);
        point.isServicePointStateClaimed(state == Game::ServicePointState::Claimed);
        point.isServicePointStateOccupied(state == Game::ServicePointState::Occupied);
        point.isServicePointStatePurchased(state == Game::ServicePointState::Purchased);
        return point;
    }

    // The hashes come in the order the context lists its entities, so callers sort them.
    // Duplicates are kept, which lets a test notice a point paid twice.
    std::vector<int> SpawnerHashes() {
        std::vector<int> hashes;
        for (GameEntity* entity : All<GameEntity>(game()))
            if (entity->isWadOfMoneySpawner()) hashes.push_back(entity->servicePointHash().value);
        return hashes;
    }
};

TEST_F(EditorInputTest, MoneyKeysAddInOrderAndZeroLast) {
    struct Case {
        std::vector<std::string> keys;
        int money;
    };
    // Each case starts at 50. Keys 1, 2 and 3 add 100, 500 and 1000, so together they give 50 +
    // 1600 = 1650. With 1 and 0 the sum is set to zero after the addition, which leaves 0 and not
    // 100. The keypad digit adds nothing.
    const std::vector<Case> cases = {
        {{"1"}, 150},    {{"2"}, 550},       {{"3"}, 1050}, {{"1", "2", "3"}, 1650},
        {{"1", "0"}, 0}, {{"keypad 1"}, 50},
    };
    for (const Case& c : cases) {
        playerData().ReplacePlayerMoney(50);
        // The keys are also released, or a digit shared with the next case would still be held and
        // not count.
        Keys(c.keys, c.keys);
        EXPECT_EQ(playerData().playerMoney().value, c.money) << c.keys.front();
    }
}

TEST_F(EditorInputTest, AHeldDigitCountsOnceAndTheSumStopsAtTheLargestValue) {
    // The key stays down for three executions but adds its 1000 once, giving 1050.
    Keys({"3"});
    Keys({});
    Keys({});
    EXPECT_EQ(playerData().playerMoney().value, 1050);
    // Only 10 below the largest int, so adding 100 would overflow; the sum has to stop at the
    // maximum.
    playerData().ReplacePlayerMoney(std::numeric_limits<int>::max() - 10);
    Keys({"1"}, {"3", "1"});
    EXPECT_EQ(playerData().playerMoney().value, std::numeric_limits<int>::max());
}

TEST_F(EditorInputTest, NothingHappensBeforeThePlayerRecordIsLoaded) {
    // The record itself stays, without its money and room. The shortcuts must then create no
    // window request, serve no client and not bring the money back.
    playerData().RemovePlayerMoney();
    playerData().RemovePlayerGameRoom();
    Client(1);
    EXPECT_NO_THROW(Keys({"1", "0", "a", "left shift", "d"}));
    EXPECT_FALSE(playerData().hasPlayerMoney());
    for (GameEntity* entity : All<GameEntity>(game())) EXPECT_FALSE(entity->isClientGotItem());
    EXPECT_TRUE(All<UiEntity>(contexts().ui()).empty());
}

TEST_F(EditorInputTest, WindowKeysRequestOpeningForThePlayersRoomAndClosing) {
    Keys({"a", "s"});
    int opened = 0, closed = 0;
    for (UiEntity* entity : All<UiEntity>(contexts().ui())) {
        if (entity->isUIAssistantWindowOpen()) {
            ++opened;
            // The request carries the player's room, which the constructor set to 1.
            EXPECT_EQ(entity->uIAssistantWindowRoomIndex().value, 1);
        }
        if (entity->isUIAssistantWindowClose()) ++closed;
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(EditorInputTest, LeftShiftDServesOnlyClientsWaitingInThePlayersRoom) {
    GameEntity& here = Client(1);
    GameEntity& elsewhere = Client(0);
    GameEntity& walking = Client(1);
    walking.isClientStateWaitForItem(false);
    // D alone serves nobody, and it stays held into the next step.
    Keys({"d"});
    EXPECT_FALSE(here.isClientGotItem());
    // The right Shift does not count. D is let go at the end of this frame, so that the next step
    // presses it anew with the left Shift.
    Keys({"right shift", "d"}, {"d"});
    EXPECT_FALSE(here.isClientGotItem());
    Keys({"left shift", "d"});
    EXPECT_TRUE(here.isClientGotItem());
    EXPECT_FALSE(elsewhere.isClientGotItem());
    EXPECT_FALSE(walking.isClientGotItem());
}

TEST_F(EditorInputTest, LeftShiftCPaysOnceAtEveryWorkingPoint) {
    using State = Game::ServicePointState;
    Point(11, State::ReadyToUse);
    Point(12, State::Claimed);
    // An occupied point that is also marked not usable still gets its money.
    Point(13, State::Occupied).isServicePointStateNotUsable(true);
    Point(14, State::Purchased);
    Point(15, State::Hide);
    Keys({"left shift", "c"});
    std::vector<int> hashes = SpawnerHashes();
    std::sort(hashes.begin(), hashes.end());
    // Comparing whole sorted lists shows both that points 14 and 15 got nothing and that no other
    // point was paid twice.
    EXPECT_EQ(hashes, (std::vector<int>{11, 12, 13}));
    for (GameEntity* entity : All<GameEntity>(game())) {
        if (entity->isWadOfMoneySpawner()) {
            EXPECT_FALSE(entity->isWadOfMoneyVipPayment());
        }
    }
}

}  // namespace
