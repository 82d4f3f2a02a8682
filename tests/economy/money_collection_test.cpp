// Collecting wads: the player's magnet credits at once and the wad flies to the money counter
// for show; an assistant's magnet is credited when the wad arrives; purchases send spending
// wads from the counter to what is bought.

#include <functional>

#include <glm/geometric.hpp>

#include "ecs/collector.h"

#include "economy/money_systems.h"
#include "economy/world_views.h"
#include "economy_fixture.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"

namespace {

const glm::vec3 kSpawnPoint(0.0f, 1.0f, 0.0f);
const glm::vec3 kPile(0.0f, 0.0f, 3.0f);
const glm::vec3 kCounter(2.4f, 8.0f, 0.0f);

class MoneyCollectionTest : public EconomyFixture {
protected:
    void Build(const std::string& members = "") {
        Configure(members);
        point = &MakeBound("Point", glm::vec3(0.0f));
        point->isServicePoint(true);
        point->AddRoomIndex(0);
        point->AddServicePointsGroupIndex(0);
        point->AddServicePointIndex(0);
        point->AddClientPayAmount(5);
        point->AddServicePointMoneySpawnPoint(kSpawnPoint);
        pile = &MakeBound("Pile", kPile);
        pile->isMoneyPilePoint(true);
        pile->AddMoneyPilePointIndex(0);
        pile->AddPosition(kPile);
        pile->AddRotation(glm::quat(1, 0, 0, 0));
        pile->AddRoomIndex(0);
        pile->AddServicePointsGroupIndex(0);
        pile->AddServicePointIndex(0);
        AddSystems();
    }

    void AddSystems() {
        systems->Add<Game::MoneySystems>(game(), config);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
    }

    // Another slot of the point's pile, `index` in its order, at `at`.
    GameEntity& AddSlot(int index, glm::vec3 at) {
        GameEntity& slot = MakeBound("Slot", at);
        slot.isMoneyPilePoint(true);
        slot.AddMoneyPilePointIndex(index);
        slot.AddPosition(at);
        slot.AddRotation(glm::quat(1, 0, 0, 0));
        slot.AddRoomIndex(0);
        slot.AddServicePointsGroupIndex(0);
        slot.AddServicePointIndex(0);
        return slot;
    }

    // Starts afresh: new contexts, scene and systems.
    void Restart(int money = 100) {
        systems = std::make_unique<ecs::Systems>();
        scene.Clear();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        game().isStaticCurrentPlayerData(true);
        game().currentPlayerDataEntity()->AddPlayerMoney(money);
    }

    // Pays at the point and puts the wad at rest on its slot, whatever the wad speed.
    GameEntity& RestingWad() {
        GameEntity& spawner = game().CreateEntity();
        spawner.isWadOfMoneySpawner(true);
        spawner.AddServicePointHash(point->hashCode().value);
        Frame();
        GameEntity& wad = *All(GameMatcher::MoneyPilePointHashCode()).at(0);
        wad.isWadOfMoneyTargetToMoneyPilePoint(false);
        wad.ReplacePosition(kPile);
        wad.transform().value.get()->transform().position(kPile);
        systems->Cleanup();
        return wad;
    }

    GameEntity& MakeAssistant(glm::vec3 at, float magnet) {
        GameEntity& assistant = MakeBound("Assistant", at);
        assistant.isAssistant(true);
        assistant.AddAssistantMoneyMagnet(magnet);
        assistant.AddAssistantPickUpMoney(0);
        return assistant;
    }

    GameEntity* point = nullptr;
    GameEntity* pile = nullptr;
};

TEST_F(MoneyCollectionTest, PlayerIsCreditedAtOnceAndTheWadRisesThenFliesToTheMovingCounter) {
    Build(R"("moneyMoveSpeed": 100, "moneyMoveSpeedToUI": 12, "delayPickUp": 0.05)");
    GameEntity& player = MakePlayer(glm::vec3(0, 0, 20));
    GameEntity& wad = RestingWad();
    player.transform().value.get()->transform().position(kPile);
    Frame();
    EXPECT_EQ(Money(), 105);
    EXPECT_EQ(player.playerPickUpMoney().value, 5);
    EXPECT_FALSE(pile->isMoneyPilePointUsed());
    EXPECT_TRUE(wad.isWadOfMoneyTargetToPlayer());
    // It rises a tenth of a metre a frame while its pick-up delay lasts.
    EXPECT_NEAR(At(wad).y, 0.1f, 1e-5f);
    Frame();
    EXPECT_NEAR(At(wad).y, 0.2f, 1e-5f);
    // The player walks off: the counter point goes with it.
    const glm::vec3 away(6, 0, 3);
    player.transform().value.get()->transform().position(away);
    glm::vec3 last = At(wad);
    int frames = 0;
    while (wad.isEnabled() && frames < 600) {
        last = At(wad);
        Frame();
        ++frames;
    }
    EXPECT_FALSE(wad.isEnabled());
    EXPECT_LT(glm::distance(last, away + kCounter), 0.25f + 12.0f / 60.0f + 1e-3f);
    EXPECT_EQ(Money(), 105);  // credited once, on collection
}

TEST_F(MoneyCollectionTest, MagnetReachesExactlyItsRadiusAndTakesAWadStillFlying) {
    struct Case {
        float radius;
        bool taken;
    };
    // Standing on the slot, the magnet centre is 1.76 m straight above the wad.
    for (const Case& c : {Case{1.76f, true}, Case{1.75f, false}}) {
        SCOPED_TRACE(c.radius);
        systems = std::make_unique<ecs::Systems>();
        scene.Clear();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        game().isStaticCurrentPlayerData(true);
        game().currentPlayerDataEntity()->AddPlayerMoney(0);
        Build(R"("moneyMoveSpeed": 100)");
        GameEntity& player = MakePlayer(glm::vec3(0, 0, 20));
        player.ReplacePlayerMoneyMagnet(c.radius);
        GameEntity& wad = RestingWad();
        player.transform().value.get()->transform().position(kPile);
        Frame();
        EXPECT_EQ(wad.isWadOfMoneyTargetToPlayer(), c.taken);
        EXPECT_EQ(Money(), c.taken ? 5 : 0);
    }

    // A slow wad just out of the spawner is taken on its way: its slot is freed at once.
    systems = std::make_unique<ecs::Systems>();
    scene.Clear();
    Contexts::sharedInstance(std::make_unique<Contexts>());
    game().isStaticCurrentPlayerData(true);
    game().currentPlayerDataEntity()->AddPlayerMoney(0);
    Build(R"("moneyMoveSpeed": 0.5)");
    MakePlayer(glm::vec3(0, 0, 0));
    GameEntity& spawner = game().CreateEntity();
    spawner.isWadOfMoneySpawner(true);
    spawner.AddServicePointHash(point->hashCode().value);
    Frame();
    GameEntity& wad = *All(GameMatcher::MoneyPilePointHashCode()).at(0);
    EXPECT_TRUE(wad.isWadOfMoneyTargetToPlayer());
    EXPECT_FALSE(wad.isWadOfMoneyTargetToMoneyPilePoint());
    EXPECT_FALSE(pile->isMoneyPilePointUsed());
    EXPECT_EQ(Money(), 5);
}

TEST_F(MoneyCollectionTest, FirstAssistantInRangeTakesTheWadAndIsCreditedOnArrival) {
    Build(R"("moneyMoveSpeed": 0.5)");
    GameEntity& first = MakeAssistant(kPile + glm::vec3(1, 0, 0), 2.5f);
    GameEntity& second = MakeAssistant(kPile + glm::vec3(-1, 0, 0), 2.5f);
    GameEntity& noMagnet = MakeBound("Porter", kPile);
    noMagnet.isAssistant(true);
    noMagnet.AddAssistantPickUpMoney(0);
    GameEntity& spawner = game().CreateEntity();
    spawner.isWadOfMoneySpawner(true);
    spawner.AddServicePointHash(point->hashCode().value);
    // Assistants leave a wad alone while it flies to its slot.
    for (int frame = 0; frame < 30; ++frame) Frame();
    GameEntity& wad = *All(GameMatcher::MoneyPilePointHashCode()).at(0);
    EXPECT_TRUE(wad.isWadOfMoneyTargetToMoneyPilePoint());
    EXPECT_FALSE(wad.isWadOfMoneyTargetToAssistant());
    // At rest it goes to the first assistant in range, and nothing is credited yet.
    wad.isWadOfMoneyTargetToMoneyPilePoint(false);
    wad.ReplacePosition(kPile);
    wad.transform().value.get()->transform().position(kPile);
    systems->Cleanup();
    Frame();
    ASSERT_TRUE(wad.isWadOfMoneyTargetToAssistant());
    EXPECT_EQ(wad.assistantId().value, first.hashCode().value);
    EXPECT_TRUE(pile->isMoneyPilePointUsed());
    EXPECT_EQ(Money(), 100);
    // Half a metre a frame, whatever the frame time, to 0.88 m above the assistant's feet.
    const glm::vec3 chest = kPile + glm::vec3(1, 0.88f, 0);
    const float before = glm::distance(wad.position().value, chest);
    Frame(0.5);
    EXPECT_NEAR(glm::distance(wad.position().value, chest), before - 0.5f, 1e-4f);
    for (int frame = 0; frame < 10 && wad.isEnabled(); ++frame) Frame();
    EXPECT_FALSE(wad.isEnabled());
    EXPECT_FALSE(pile->isMoneyPilePointUsed());
    EXPECT_EQ(Money(), 105);
    EXPECT_EQ(first.assistantPickUpMoney().value, 5);
    EXPECT_EQ(second.assistantPickUpMoney().value, 0);
    EXPECT_EQ(noMagnet.assistantPickUpMoney().value, 0);
}

TEST_F(MoneyCollectionTest,
       TheFirstAssistantInOrderWhoseMagnetReachesTakesTheWadWhereverTheyStand) {
    // Offsets from the wad's slot along the ground and magnet radii, in the order hired; the
    // magnet is 1.76 m above the feet, so a 2.5 m magnet reaches 1.77 m along the ground.
    struct Case {
        const char* name;
        std::vector<std::pair<glm::vec3, float>> assistants;
        int taker;  // -1: nobody
    };
    const std::vector<Case> cases = {
        {"an earlier one a square away beats a later one on the slot",
         {{{50, 0, 0}, 2.5f}, {{-1.7f, 0, 0}, 2.5f}, {{0, 0, 0}, 2.5f}},
         1},
        {"an earlier one on the slot beats a later one a square away",
         {{{0.5f, 0, 0}, 2.5f}, {{0, 0, -1.7f}, 2.5f}},
         0},
        {"a wide magnet reaches from afar", {{{3, 0, 0}, 2.5f}, {{0, 0, 9}, 9.5f}}, 1},
        {"just out of reach", {{{1.8f, 0, 0}, 2.5f}, {{-1.8f, 0, 1.8f}, 3.0f}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        systems = std::make_unique<ecs::Systems>();
        scene.Clear();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        game().isStaticCurrentPlayerData(true);
        game().currentPlayerDataEntity()->AddPlayerMoney(100);
        Build();
        GameEntity& wad = RestingWad();
        std::vector<GameEntity*> hired;
        for (const auto& [offset, magnet] : c.assistants)
            hired.push_back(&MakeAssistant(kPile + offset, magnet));
        Frame();
        EXPECT_EQ(wad.isWadOfMoneyTargetToAssistant(), c.taker >= 0);
        if (c.taker >= 0 && wad.hasAssistantId()) {
            EXPECT_EQ(wad.assistantId().value, hired[size_t(c.taker)]->hashCode().value);
        }
    }
}

TEST_F(MoneyCollectionTest, PlayerTakesAWadFlyingToAnAssistantAndOnlyThePlayerIsCredited) {
    Build(R"("moneyMoveSpeed": 0.01)");
    GameEntity& player = MakePlayer(glm::vec3(0, 0, 30));
    GameEntity& assistant = MakeAssistant(kPile + glm::vec3(1.5f, 0, 0), 2.5f);
    GameEntity& wad = RestingWad();
    Frame();
    ASSERT_TRUE(wad.isWadOfMoneyTargetToAssistant());
    player.transform().value.get()->transform().position(kPile);
    Frame();
    EXPECT_TRUE(wad.isWadOfMoneyTargetToPlayer());
    EXPECT_FALSE(wad.isWadOfMoneyTargetToAssistant());
    EXPECT_FALSE(pile->isMoneyPilePointUsed());
    for (int frame = 0; frame < 300 && wad.isEnabled(); ++frame) Frame();
    EXPECT_EQ(Money(), 105);
    EXPECT_EQ(assistant.assistantPickUpMoney().value, 0);
}

TEST_F(MoneyCollectionTest, WadWhoseSlotIsGoneIsStillCredited) {
    for (const bool byAssistant : {false, true}) {
        SCOPED_TRACE(byAssistant ? "assistant" : "player");
        systems = std::make_unique<ecs::Systems>();
        scene.Clear();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        game().isStaticCurrentPlayerData(true);
        game().currentPlayerDataEntity()->AddPlayerMoney(100);
        Build(R"("moneyMoveSpeed": 100)");
        GameEntity& player = MakePlayer(glm::vec3(0, 0, 30));
        GameEntity& wad = RestingWad();
        pile->Destroy();
        if (byAssistant)
            MakeAssistant(kPile, 2.0f);
        else
            player.transform().value.get()->transform().position(kPile);
        EXPECT_NO_THROW(Frame());
        EXPECT_EQ(Money(), 105);
        EXPECT_EQ(wad.isEnabled(), !byAssistant);
    }
}

TEST_F(MoneyCollectionTest, PurchasesGetOneSpendingWadPerIntervalAndTheDeskNone) {
    Build(R"("moneyMoveSpeedFromUI": 6, "delaySpawnUIMoney": 0.1)");
    MakePlayer(glm::vec3(1, 0, 0));
    const auto onSale = [this](glm::vec3 centre, bool desk) {
        GameEntity& target = game().CreateEntity();
        target.isPurchaseProcess(true);
        target.AddBounds(Game::Box{centre, glm::vec3(1.0f)});
        target.isAssistantHiringDesk(desk);
        return &target;
    };
    onSale(glm::vec3(0, 0, -4), true);
    onSale(glm::vec3(3.4f, 0, 0), false);
    onSale(glm::vec3(-5, 0, 0), false);
    Frame();
    std::vector<GameEntity*> wads = All(GameMatcher::WadOfMoneyTargetToPointOnSale());
    ASSERT_EQ(wads.size(), 1u);
    GameEntity& first = *wads[0];
    // From the money counter above the player, one step of 6 m/s already taken.
    EXPECT_EQ(first.wadOfMoneyTargetPosition().value, glm::vec3(3.4f, 0, 0));
    EXPECT_NEAR(glm::distance(first.position().value, glm::vec3(1, 0, 0) + kCounter), 0.1f, 1e-4f);
    EXPECT_FALSE(first.hasMoneyPilePointHashCode());
    // 8 m at 0.1 m a frame: within a tenth after 79 steps, destroyed in the frame after that.
    int frames = 1;
    while (first.isEnabled() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 80, 1);
    // One wad per 0.1 s, all to the first point in purchase; the purchase takes the money.
    int spawned = 1;
    for (GameEntity* wad : All(GameMatcher::WadOfMoneyTargetToPointOnSale())) {
        EXPECT_EQ(wad->wadOfMoneyTargetPosition().value, glm::vec3(3.4f, 0, 0));
        ++spawned;
    }
    EXPECT_NEAR(spawned, 81 / 6 + 1, 1);
    EXPECT_EQ(Money(), 100);
}

// Where a wad is, is what its magnets measure, however it got there: its slot's object moving it,
// alone or with a parent, hidden or not, its object gone, or systems built after it came to rest.
TEST_F(MoneyCollectionTest, MagnetsMeasureWhereAWadIsNowHoweverItMoved) {
    const glm::vec3 aside = kPile + glm::vec3(5, 0, 0);
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject& slot)> change;
        glm::vec3 magnetAt;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"resting out of reach", [](engine::SceneObject&) {}, aside, false},
        {"its slot moves under the magnet",
         [&](engine::SceneObject& slot) { slot.transform().position(aside); }, aside, true},
        {"its slot moves away from the magnet",
         [&](engine::SceneObject& slot) { slot.transform().position(aside); }, kPile, false},
        {"a parent of its slot moves it under the magnet",
         [&](engine::SceneObject& slot) {
             engine::SceneObject& floor = scene.Create("Floor");
             slot.SetParent(&floor);
             Frame();
             floor.transform().position(aside - kPile);
         },
         aside, true},
        {"its slot is hidden", [](engine::SceneObject& slot) { slot.SetActive(false); }, kPile,
         true},
        {"its slot is hidden, then moves under the magnet",
         [&](engine::SceneObject& slot) {
             slot.SetActive(false);
             Frame();
             slot.transform().position(aside);
         },
         aside, true},
        {"its slot is destroyed", [&](engine::SceneObject& slot) { scene.Destroy(&slot); }, kPile,
         false},
        {"its slot is hidden, then destroyed",
         [&](engine::SceneObject& slot) {
             slot.SetActive(false);
             Frame();
             scene.Destroy(&slot);
         },
         kPile, false},
        {"the systems are built again",
         [&](engine::SceneObject&) {
             systems = std::make_unique<ecs::Systems>();
             AddSystems();
         },
         kPile, true},
    };
    for (const bool byAssistant : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byAssistant ? ", assistant" : ", player"));
            Restart();
            Build();
            GameEntity& player = MakePlayer(glm::vec3(0, 0, 30));
            GameEntity& wad = RestingWad();
            // The view puts the wad where its entity says in the first frame; it is read in the
            // second, and then stands still.
            Frame();
            Frame();
            c.change(*pile->transform().value.get());
            if (byAssistant)
                MakeAssistant(c.magnetAt, 2.0f);
            else
                player.transform().value.get()->transform().position(c.magnetAt);
            Frame();
            EXPECT_EQ(byAssistant ? wad.isWadOfMoneyTargetToAssistant()
                                  : wad.isWadOfMoneyTargetToPlayer(),
                      c.taken);
        }
    }
}

// Of the wads within reach, the player takes them in the order they were bound to their slots,
// an assistant in the order they came to rest, wherever they lie; one that lands is taken in
// the frame it lands.
TEST_F(MoneyCollectionTest, WadsInReachAreTakenInTheOrderTheirGroupKeeps) {
    for (const bool byAssistant : {false, true}) {
        SCOPED_TRACE(byAssistant ? "assistant" : "player");
        Restart();
        Build();
        // Slots 1 and 2 lie three squares either side of slot 0.
        GameEntity* slots[] = {pile, &AddSlot(1, kPile + glm::vec3(-7, 0, 0)),
                               &AddSlot(2, kPile + glm::vec3(7, 0, 1))};
        for (int i = 0; i < 3; ++i) {
            GameEntity& spawner = game().CreateEntity();
            spawner.isWadOfMoneySpawner(true);
            spawner.AddServicePointHash(point->hashCode().value);
        }
        Frame();
        GameEntity* wads[3] = {};
        for (GameEntity* wad : All(GameMatcher::MoneyPilePointHashCode()))
            for (int i = 0; i < 3; ++i)
                if (wad->moneyPilePointHashCode().value == slots[i]->hashCode().value)
                    wads[i] = wad;
        ASSERT_TRUE(wads[0] && wads[1] && wads[2]);
        // They come to rest in the order 2, 0, 1.
        for (const int i : {2, 0, 1}) {
            GameEntity& wad = *wads[i];
            wad.isWadOfMoneyTargetToMoneyPilePoint(false);
            wad.ReplacePosition(slots[i]->position().value);
            wad.transform().value.get()->transform().position(slots[i]->position().value);
        }
        systems->Cleanup();
        ecs::Collector taken(game(),
                             {byAssistant ? GameMatcher::WadOfMoneyTargetToAssistant().Added()
                                          : GameMatcher::WadOfMoneyTargetToPlayer().Added()});
        if (byAssistant)
            MakeAssistant(kPile, 12.0f);
        else
            MakePlayer(kPile).ReplacePlayerMoneyMagnet(12.0f);
        Frame();
        ASSERT_EQ(taken.count(), 3u);
        const std::vector<int> order =
            byAssistant ? std::vector<int>{2, 0, 1} : std::vector<int>{0, 1, 2};
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(taken.collected()[i], wads[order[i]]) << i;
    }

    // Landing: the assistant on the slot takes the wad in the frame it comes to rest there (and,
    // at this speed, the wad reaches it in that frame too).
    Restart();
    Build(R"("moneyMoveSpeed": 100)");
    GameEntity& assistant = MakeAssistant(kPile, 2.0f);
    GameEntity& spawner = game().CreateEntity();
    spawner.isWadOfMoneySpawner(true);
    spawner.AddServicePointHash(point->hashCode().value);
    Frame();
    GameEntity& wad = *All(GameMatcher::MoneyPilePointHashCode()).at(0);
    int frames = 1;
    for (; frames < 10 && wad.isWadOfMoneyTargetToMoneyPilePoint(); ++frames) Frame();
    EXPECT_GT(frames, 2);
    EXPECT_FALSE(wad.isEnabled());
    EXPECT_EQ(assistant.assistantPickUpMoney().value, 5);
}

}  // namespace
