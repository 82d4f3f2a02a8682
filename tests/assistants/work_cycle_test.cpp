// The work cycle with walkers moved by hand: reservations and their tie-breaks, arrivals, the
// hand-over, re-stacking and the release of a client someone else served.

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "assistant_fixture.h"
#include "assistants/work_cycle_systems.h"

namespace assistant_test {
namespace {

// A box that room 0 lacks.
constexpr int kWater = 7002;

class WorkCycleTest : public AssistantFixture {
protected:
    void SetUp() override {
        OpenGame();
        kTowels = Find([](GameEntity& e) { return e.isItemsBox() && e.roomIndex().value == 0; })
                      .hashCode()
                      .value;
    }

    // An assistant of room 0 with a walker of its own, standing at `at`.
    GameEntity& Assistant(glm::vec3 at = glm::vec3(0.0f, 0.0f, 3.0f)) {
        const size_t before = Assistants().size();
        Hire(0, 0);
        Frame();
        GameEntity& assistant = *Assistants().at(before);
        walkers.push_back(&Walker(assistant, at));
        return assistant;
    }
    // Runs until the assistant is in the state that `in` names, at most `limit` frames.
    template <class In>
    bool Until(In in, int limit = 300) {
        return FramesUntil(in, limit);
    }

    std::vector<FakeWalker*> walkers;
    int kTowels = 0;  // room 0's towel box
};

TEST_F(WorkCycleTest, TwoAssistantsReserveTwoClientsAndWalkToTheirBoxes) {
    GameEntity& first = Assistant();
    GameEntity& second = Assistant();
    GameEntity& towelClient = Client(0, kTowels, 3.0f);
    GameEntity& waterClient = Client(0, kTowels, 4.0f);
    ASSERT_TRUE(Until([&] {
        return first.isAssistantStateGoToItemsBox() && second.isAssistantStateGoToItemsBox();
    }));
    // Each one reserved, both ways, a client of its own.
    EXPECT_NE(first.clientId().value, second.clientId().value);
    for (GameEntity* assistant : {&first, &second}) {
        GameEntity& client =
            assistant->clientId().value == towelClient.hashCode().value ? towelClient : waterClient;
        EXPECT_EQ(client.assistantId().value, assistant->hashCode().value);
        EXPECT_EQ(assistant->itemsBoxHash().value, client.itemsBoxHash().value);
    }
}

TEST_F(WorkCycleTest, AssistantsFetchingFromOneBoxEachGetAPlaceOfTheirOwn) {
    std::vector<GameEntity*> assistants;
    for (int i = 0; i < 4; ++i) {
        assistants.push_back(&Assistant());
        Client(0, kTowels, 1.0f + float(i));
    }
    ASSERT_TRUE(Until([&] {
        for (GameEntity* assistant : assistants)
            if (!assistant->isAssistantStateGoToItemsBox()) return false;
        return true;
    }));
    const GameEntity& box = Find([&](GameEntity& e) {
        return e.isItemsBox() && e.hasHashCode() && e.hashCode().value == kTowels;
    });
    const glm::vec3 spot = box.itemsBoxAssistantPosition().value;
    // The first hired takes the authored spot; the others stand apart from it and each other,
    // a walker's width and more, yet near enough to count as at the box.
    EXPECT_LT(glm::distance(assistants[0]->navigationDestinationPosition().value, spot), 1e-4f);
    for (size_t i = 0; i < assistants.size(); ++i) {
        const glm::vec3 place = assistants[i]->navigationDestinationPosition().value;
        EXPECT_EQ(assistants[i]->itemsBoxHash().value, kTowels);
        EXPECT_LT(glm::distance(place, spot), 1.0f) << "assistant " << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(glm::distance(place, assistants[j]->navigationDestinationPosition().value),
                      0.6f)
                << "assistants " << j << " and " << i;
    }
}

TEST(ItemsBoxPlaceTest, PlacesRunAlongTheBoxSideThenQueueBehind) {
    const glm::vec3 spot(2.0f, 0.0f, 1.0f);
    // A box turned a quarter about +Y: its side runs along world -Z, its back along -X.
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    struct Case {
        glm::quat rotation;
        int index;
        glm::vec3 expected;
    };
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    const Case cases[] = {
        {none, 0, spot},
        {none, 1, spot + glm::vec3(-0.65f, 0.0f, 0.0f)},
        {none, 2, spot + glm::vec3(0.65f, 0.0f, 0.0f)},
        {none, 3, spot + glm::vec3(0.0f, 0.0f, -0.65f)},
        {none, 5, spot + glm::vec3(0.65f, 0.0f, -0.65f)},
        {none, -1, spot},
        {quarter, 1, spot + glm::vec3(0.0f, 0.0f, 0.65f)},
        {quarter, 3, spot + glm::vec3(-0.65f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        const glm::vec3 place = Game::ItemsBoxPlace(spot, c.rotation, c.index);
        EXPECT_LT(glm::distance(place, c.expected), 1e-4f) << "index " << c.index;
    }
}

TEST_F(WorkCycleTest, AWalkThatEndsShortOfTheBoxCountsAsArrival) {
    GameEntity& assistant = Assistant();
    Client(0, kTowels, 1.0f);
    ASSERT_TRUE(Until([&] { return assistant.isAssistantStateGoToItemsBox(); }));
    FakeWalker& walker = *walkers[0];
    const glm::vec3 spot = assistant.navigationDestinationPosition().value;
    MoveTo(assistant, spot + glm::vec3(3.0f, 0.0f, 0.0f));
    // A walk that ended towards another goal is not this one's end.
    walker.goalPoint = spot + glm::vec3(9.0f, 0.0f, 0.0f);
    walker.ended = true;
    Frame();
    EXPECT_TRUE(assistant.isAssistantStateGoToItemsBox());
    // Blocked by the crowd three metres short: it has come as near as it can.
    walker.goalPoint = spot;
    Frame();
    EXPECT_TRUE(assistant.isAssistantStatePickupItems());
    EXPECT_FLOAT_EQ(assistant.assistantWaitPickupNextItem().value,
                    clock.timeSinceStart() + assistant.timeToPickupItem().value);
}

TEST_F(WorkCycleTest, AClientIsChosenForACarriedItemVipFirstThenTheLatest) {
    struct Case {
        std::vector<std::pair<float, bool>> clients;  // since, vip
        int chosen;
    };
    const Case cases[] = {{{{10.0f, false}, {12.0f, false}}, 1},
                          {{{10.0f, true}, {12.0f, false}}, 0},
                          {{{12.0f, false}, {10.0f, true}, {11.0f, true}}, 2},
                          {{{12.0f, false}, {12.0f, false}}, 0}};
    for (const Case& c : cases) {
        GameEntity& assistant = Assistant();
        std::vector<GameEntity*> clients;
        for (auto [since, vip] : c.clients) {
            clients.push_back(&Client(0, kWater, since, vip));
            // Reserved by someone else, so that the item search passes them by.
            clients.back()->ReplaceAssistantId(1);
        }
        Carried(assistant, kTowels);  // wanted by nobody
        Carried(assistant, kWater);
        for (GameEntity* client : clients) client->ReplaceAssistantId(0);
        assistant.isAssistantStateWaitNextFindItem(false);
        assistant.isAssistantStateFindClient(true);
        Frame();
        ASSERT_TRUE(assistant.isAssistantStateGoToClient());
        EXPECT_EQ(assistant.clientId().value, clients[size_t(c.chosen)]->hashCode().value);
        EXPECT_EQ(clients[size_t(c.chosen)]->assistantId().value, assistant.hashCode().value);
        for (GameEntity* client : clients) client->Destroy();
    }
}

TEST_F(WorkCycleTest, ArrivingHandsOverTheTopItemAndStacksTheRest) {
    GameEntity& assistant = Assistant();
    GameEntity& other = Assistant(glm::vec3(2.0f, 0.0f, 3.0f));
    GameEntity& client = Client(0, kTowels, 1.0f);
    GameEntity& bottom = Carried(assistant, kTowels, 0.3f);
    GameEntity& water = Carried(assistant, kWater, 0.2f);
    GameEntity& top = Carried(assistant, kTowels, 0.3f);
    GameEntity& othersItem = Carried(other, kWater, 0.4f);
    othersItem.ReplaceItemStackIndex(5);  // another assistant's numbering is left alone
    client.ReplaceAssistantId(assistant.hashCode().value);
    assistant.ReplaceClientId(client.hashCode().value);
    // Within a metre of the waiting spot: the hand-over happens in this frame.
    assistant.ReplaceNavigationDestinationPosition(glm::vec3(0.0f, 0.0f, 3.9f));
    assistant.isAssistantStateWaitNextFindItem(false);
    assistant.isAssistantStateGoToClient(true);
    Frame();
    EXPECT_TRUE(top.isMoveToClientHand());
    EXPECT_FALSE(top.isByAssistant());
    EXPECT_EQ(top.clientId().value, client.hashCode().value);
    EXPECT_EQ(top.itemStackIndex().value, -1);
    EXPECT_TRUE(client.isClientStateGettingItem());
    EXPECT_EQ(assistant.itemsStackCount().value, 2);
    EXPECT_EQ(assistant.clientId().value, 0);
    // The two left keep their order at heights 0 and the first one's height.
    EXPECT_EQ(bottom.itemStackIndex().value, 0);
    EXPECT_EQ(water.itemStackIndex().value, 1);
    EXPECT_EQ(bottom.localPosition().value, glm::vec3(0.0f));
    EXPECT_EQ(water.localPosition().value, glm::vec3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(assistant.itemsStackPosition().value, glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(othersItem.itemStackIndex().value, 5);
    EXPECT_FALSE(othersItem.hasLocalPosition());
}

TEST_F(WorkCycleTest, AnItemHandedOverOnItsWayToTheHandsFliesOnlyToTheClient) {
    GameEntity& assistant = Assistant();
    GameEntity& client = Client(0, kTowels, 1.0f);
    GameEntity& landed = Carried(assistant, kWater, 0.3f);
    GameEntity& flying = Carried(assistant, kTowels, 0.3f);
    flying.transform().value.get()->transform().SetParent(nullptr, true);
    flying.isMoveToAssistantHand(true);
    GameEntity& stillFlying = Carried(assistant, kWater, 0.2f);
    stillFlying.transform().value.get()->transform().SetParent(nullptr, true);
    stillFlying.isMoveToAssistantHand(true);
    assistant.ReplaceGiveItemToClient(client.hashCode().value);
    Frame();
    EXPECT_TRUE(flying.isMoveToClientHand());
    EXPECT_FALSE(flying.isMoveToAssistantHand());
    // The item still on its way lands on top of the one in the hand.
    EXPECT_EQ(landed.itemStackIndex().value, 0);
    EXPECT_EQ(stillFlying.itemStackIndex().value, 1);
    EXPECT_EQ(stillFlying.itemTargetPosition().value, glm::vec3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(assistant.itemsStackPosition().value, glm::vec3(0.0f, 0.5f, 0.0f));
}

TEST_F(WorkCycleTest, AHandOverThatCanNotBeMadeFreesTheClient) {
    GameEntity& assistant = Assistant();
    GameEntity& client = Client(0, kTowels, 1.0f);
    Carried(assistant, kWater);
    client.ReplaceAssistantId(assistant.hashCode().value);
    assistant.ReplaceGiveItemToClient(client.hashCode().value);
    Frame();
    EXPECT_EQ(client.assistantId().value, 0);
    EXPECT_EQ(assistant.itemsStackCount().value, 1);
    // Free again, the client is taken on by the next item search.
    EXPECT_TRUE(Until([&] { return client.assistantId().value != 0; }));
}

TEST_F(WorkCycleTest, AClientWhoseItemArrivedIsNeitherReservedNorServed) {
    GameEntity& walking = Assistant();
    GameEntity& client = Client(0, kTowels, 1.0f);
    Carried(walking, kTowels);
    client.ReplaceAssistantId(walking.hashCode().value);
    walking.ReplaceClientId(client.hashCode().value);
    walking.ReplaceNavigationDestinationPosition(glm::vec3(0.0f, 0.0f, 20.0f));
    walking.isAssistantStateWaitNextFindItem(false);
    walking.isAssistantStateGoToClient(true);
    GameEntity& idle = Assistant(glm::vec3(2.0f, 0.0f, 3.0f));
    Frame();
    // The player's item reaches the client; the client rules clear its reservation.
    client.isClientGotItem(true);
    client.ReplaceAssistantId(0);
    Frame();
    // The assistant on its way stops where it stands and waits, and the idle one, searching in
    // that very frame, does not take the client on.
    EXPECT_TRUE(walking.isAssistantStateWaitNextFindClient());
    EXPECT_EQ(walking.clientId().value, 0);
    EXPECT_EQ(walking.navigationDestinationPosition().value, glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_NEAR(client.clientWaitBeforeMeasureDistanceDelay().value, clock.timeSinceStart() + 2.0f,
                1e-4);
    EXPECT_EQ(client.assistantId().value, 0);
    EXPECT_NE(idle.clientId().value, client.hashCode().value);
    // Once the client has moved on, an arrival sends it nothing.
    client.isClientStateWaitForItem(false);
    GameEntity& late = Assistant(glm::vec3(4.0f, 0.0f, 3.0f));
    GameEntity& item = Carried(late, kTowels);
    late.ReplaceGiveItemToClient(client.hashCode().value);
    Frame();
    EXPECT_TRUE(item.isByAssistant());
    EXPECT_FALSE(item.isMoveToClientHand());
    EXPECT_EQ(late.itemsStackCount().value, 1);
}

TEST_F(WorkCycleTest, AssistantsWithNothingToDoWanderTheirZoneAboutOnceASecond) {
    GameEntity& assistant = Assistant();
    std::vector<glm::vec3> goals;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Frame();
        if (assistant.isAssistantStateWaitNextFindItem() &&
            (goals.empty() || goals.back() != assistant.navigationDestinationPosition().value))
            goals.push_back(assistant.navigationDestinationPosition().value);
    }
    EXPECT_GE(goals.size(), 4u);
    for (const glm::vec3& goal : goals) EXPECT_EQ(goal.y, 0.0f);
}

TEST_F(WorkCycleTest, AClientWhoseItemIsOnItsWayIsNotReserved) {
    GameEntity& client = Client(0, kTowels, 1.0f);
    client.isClientStateGettingItem(true);
    GameEntity& assistant = Assistant();
    EXPECT_FALSE(Until([&] { return assistant.clientId().value != 0; }, 180));
    EXPECT_EQ(client.assistantId().value, 0);
    // The same client with nothing on its way is taken on.
    client.isClientStateGettingItem(false);
    EXPECT_TRUE(Until([&] { return assistant.clientId().value == client.hashCode().value; }));
}

}  // namespace
}  // namespace assistant_test
