// Payments become wads on the pile slots beside their point: how many, which slot, when, how
// they fly, and when a full pile takes the point out of use.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/configs/game_config.h"
#include "economy/money_systems.h"
#include "economy/money_views.h"
#include "economy/world_views.h"
#include "engine/assets/asset_folder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "support/game_fixture.h"

namespace {

constexpr int kPointHash = 500;
const glm::vec3 kSpawnPoint(0.0f, 1.0f, 0.0f);

struct Settings {
    int payAmount = 5;
    int wadValue = 5;
    float delay = 0.0f;
    float moveSpeed = 0.3f;
    int piles = 3;
};

class MoneySpawningTest : public GameFixture {
protected:
    void Build(const Settings& settings) {
        folder.Write("wad.json", R"({"type": "Template", "object": {"name": "Wad",
            "behaviours": [{"type": "WadOfMoney", "regular": "Wad/Regular",
                            "alternative": "Wad/Alternative", "height": 0.3}],
            "children": [{"name": "Regular", "active": false}, {"name": "Alternative"}]}})");
        // Each build reads a file of its own: the assets keep what they have read.
        const std::string configPath = fmt::format("config{}.json", builds++);
        folder.Write(configPath,
                     fmt::format(R"({{"type": "GameConfig", "wadOfMoneyPrefab": "wad.json",
                                    "wadOfMoneyValue": {}, "delaySpawnMoney": {},
                                    "moneyMoveSpeed": {}, "moneyRotationTime": 0.5}})",
                                 settings.wadValue, settings.delay, settings.moveSpeed));
        sceneAssets.ReadObject(configPath, config);

        point = &game().CreateEntity();
        point->isServicePoint(true);
        point->AddHashCode(kPointHash);
        point->AddRoomIndex(0);
        point->AddServicePointsGroupIndex(0);
        point->AddServicePointIndex(0);
        point->AddClientPayAmount(settings.payAmount);
        point->AddServicePointMoneySpawnPoint(kSpawnPoint);
        // The slots are made in reverse so that the choice cannot rely on the group's order.
        piles.assign(settings.piles, nullptr);
        for (int k = settings.piles - 1; k >= 0; --k) {
            engine::SceneObject& object = scene.Create(fmt::format("Pile{}", k));
            object.transform().position(glm::vec3(2.0f + k, 0.0f, 0.0f));
            object.AddBehaviour<Game::MoneyPilePoint>();
            GameEntity& pile = game().CreateEntity();
            pile.isMoneyPilePoint(true);
            pile.AddMoneyPilePointIndex(k);
            pile.AddPosition(object.transform().position());
            pile.AddRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
            pile.AddRoomIndex(0);
            pile.AddServicePointsGroupIndex(0);
            pile.AddServicePointIndex(0);
            pile.AddTransform(engine::ObjectRef(object));
            pile.AddHashCode(600 + k);
            pile.AddDbgMoneyPilePointUsedListener(object.GetBehaviour<Game::MoneyPilePoint>());
            piles[k] = &pile;
        }
        systems->Add<Game::MoneySystems>(game(), config);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
    }

    GameEntity& Pay(bool vip = false) {
        GameEntity& spawner = game().CreateEntity();
        spawner.isWadOfMoneySpawner(true);
        spawner.AddServicePointHash(kPointHash);
        spawner.isWadOfMoneyVipPayment(vip);
        return spawner;
    }

    std::vector<GameEntity*> Wads() {
        std::vector<ecs::Entity*> buffer;
        game().GetGroup(GameMatcher::MoneyPilePointHashCode()).GetEntities(buffer);
        std::vector<GameEntity*> wads;
        for (ecs::Entity* entity : buffer) wads.push_back(static_cast<GameEntity*>(entity));
        return wads;
    }

    int Spawners() { return int(game().GetGroup(GameMatcher::WadOfMoneySpawner()).count()); }

    engine::testing::AssetFolder folder;
    engine::Assets sceneAssets{folder.root()};
    GameConfig config;
    int builds = 0;
    GameEntity* point = nullptr;
    std::vector<GameEntity*> piles;
};

TEST_F(MoneySpawningTest, PaymentGivesWholeWadsAndAlwaysAtLeastOne) {
    struct Case {
        int pay, value;
        bool vip;
        int wads;
    };
    const Case cases[] = {
        {5, 5, false, 1}, {5, 5, true, 2}, {5, 2, false, 2}, {5, 2, true, 5}, {4, 5, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("pay {} value {} vip {}", c.pay, c.value, c.vip));
        systems = std::make_unique<ecs::Systems>();
        scene.Clear();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        Settings settings;
        settings.payAmount = c.pay;
        settings.wadValue = c.value;
        settings.piles = 6;
        Build(settings);
        Pay(c.vip);
        for (int frame = 0; frame < 8; ++frame) Frame();
        EXPECT_EQ(int(Wads().size()), c.wads);
        EXPECT_EQ(Spawners(), 0);
    }
}

TEST_F(MoneySpawningTest, WadsTakeTheLowestFreeSlotsOneAFrameFromTheFirst) {
    Settings settings;
    settings.payAmount = 15;  // three wads
    settings.piles = 4;
    Build(settings);
    Pay();
    Frame();
    ASSERT_EQ(Wads().size(), 1u);
    EXPECT_TRUE(piles[0]->isMoneyPilePointUsed());
    GameEntity& wad = *Wads()[0];
    EXPECT_EQ(wad.moneyPilePointHashCode().value, 600);
    EXPECT_TRUE(wad.isWadOfMoneyTargetToMoneyPilePoint());
    EXPECT_TRUE(wad.wadOfMoneyState().value);
    EXPECT_FLOAT_EQ(wad.itemStackHeight().value, 0.3f);
    EXPECT_EQ(wad.wadOfMoneyTargetPosition().value, glm::vec3(2, 0, 0));
    // The view shows the regular model and sits under the slot's object.
    engine::SceneObject& object = *wad.transform().value.get();
    EXPECT_EQ(object.transform().parent(), &piles[0]->transform().value.get()->transform());
    EXPECT_TRUE(scene.Find("Pile0/Wad/Regular")->activeSelf());
    EXPECT_FALSE(scene.Find("Pile0/Wad/Alternative")->activeSelf());
    Frame();
    Frame();
    EXPECT_EQ(Wads().size(), 3u);
    EXPECT_TRUE(piles[1]->isMoneyPilePointUsed());
    EXPECT_TRUE(piles[2]->isMoneyPilePointUsed());
    EXPECT_FALSE(piles[3]->isMoneyPilePointUsed());
    EXPECT_EQ(Spawners(), 0);
}

TEST_F(MoneySpawningTest, SpawnerWaitsForAFreeSlotAndTwoSpawnersNeverShareOne) {
    Settings settings;
    settings.payAmount = 10;  // two wads each, two slots
    settings.piles = 2;
    settings.delay = 1.0f;
    Build(settings);
    Pay();
    Pay();
    Frame();
    // Both spawners dropped their first wad in the frame of their set-up, onto different slots.
    ASSERT_EQ(Wads().size(), 2u);
    EXPECT_NE(Wads()[0]->moneyPilePointHashCode().value, Wads()[1]->moneyPilePointHashCode().value);
    for (int frame = 0; frame < 120; ++frame) Frame();
    EXPECT_EQ(Wads().size(), 2u);
    EXPECT_EQ(Spawners(), 2);
    // A collector frees slot 1: the first spawner takes it at once (its delay has run out).
    piles[1]->isMoneyPilePointUsed(false);
    Frame();
    EXPECT_EQ(Wads().size(), 3u);
    EXPECT_EQ(Spawners(), 1);
}

TEST_F(MoneySpawningTest, SlotsAreChosenAmongTheirPointsAsTheyComeAndGo) {
    Build(Settings());  // one wad a payment; slots 0, 1 and 2
    const auto slot = [this](int pointIndex, int index, int hash) -> GameEntity& {
        engine::SceneObject& object = scene.Create(fmt::format("Slot{}", hash));
        GameEntity& pile = game().CreateEntity();
        pile.isMoneyPilePoint(true);
        pile.AddMoneyPilePointIndex(index);
        pile.AddPosition(glm::vec3(float(hash), 0.0f, 0.0f));
        pile.AddRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        pile.AddRoomIndex(0);
        pile.AddServicePointsGroupIndex(0);
        pile.AddServicePointIndex(pointIndex);
        pile.AddTransform(engine::ObjectRef(object));
        pile.AddHashCode(hash);
        return pile;
    };
    const auto next = [this]() {
        const size_t before = Wads().size();
        Pay();
        Frame();
        const std::vector<GameEntity*> wads = Wads();
        return wads.size() == before + 1 ? wads.back()->moneyPilePointHashCode().value : -1;
    };
    slot(1, 0, 700);  // another point's lowest slot, never this point's
    piles[0]->Destroy();
    EXPECT_EQ(next(), 601);
    slot(0, 0, 701);  // made later, and lowest
    EXPECT_EQ(next(), 701);
    // Two free slots of one index: the first to have become free, as the free slots' group has
    // them.
    GameEntity& twin = slot(0, 2, 702);
    EXPECT_EQ(next(), 602);
    piles[2]->isMoneyPilePointUsed(false);
    EXPECT_EQ(next(), 702);
    EXPECT_EQ(next(), 602);
    EXPECT_EQ(next(), -1);  // all of this point's slots are taken
    twin.isMoneyPilePointUsed(false);
    Frame();
    EXPECT_EQ(Wads().back()->moneyPilePointHashCode().value, 702);
}

TEST_F(MoneySpawningTest, DelayCountsDownByTheFrameTime) {
    Settings settings;
    settings.payAmount = 10;
    settings.delay = 1.0f;
    Build(settings);
    Pay();
    Frame(0.25);
    ASSERT_EQ(Wads().size(), 1u);
    Frame(0.5);
    Frame(0.25);
    EXPECT_EQ(Wads().size(), 1u);  // 0.75 s so far
    Frame(0.25);
    EXPECT_EQ(Wads().size(), 2u);  // 1 s: the delay has run out in this frame
}

TEST_F(MoneySpawningTest, WadFliesAtItsSpeedTurnsByAFractionAndLandsWithinATenth) {
    Settings settings;
    settings.moveSpeed = 1.0f;
    Build(settings);
    Pay();
    Frame(0.5);
    GameEntity& wad = *Wads()[0];
    // Spawned at (0, 1, 0), one half-second step towards (2, 0, 0).
    const glm::vec3 start = kSpawnPoint;
    const glm::vec3 target(2, 0, 0);
    const glm::vec3 after = start + glm::normalize(target - start) * 0.5f;
    EXPECT_LT(glm::length(wad.position().value - after), 1e-4f);
    const glm::quat half = glm::slerp(glm::quat(1, 0, 0, 0), piles[0]->rotation().value, 0.5f);
    EXPECT_NEAR(glm::dot(wad.rotation().value, half), 1.0f, 1e-4f);
    // The view follows at the end of the frame.
    EXPECT_LT(glm::length(wad.transform().value.get()->transform().position() - after), 1e-4f);
    int frames = 1;
    while (wad.isWadOfMoneyTargetToMoneyPilePoint() && frames < 100) {
        Frame(0.5);
        ++frames;
    }
    EXPECT_FALSE(wad.isWadOfMoneyTargetToMoneyPilePoint());
    EXPECT_LT(glm::length(wad.position().value - target), 0.1f + 1e-4f);
    // The distance is sqrt(5) = 2.24 m at 0.5 m a frame: the fifth step reaches the slot and
    // the sixth begins there.
    EXPECT_EQ(frames, 6);
}

TEST_F(MoneySpawningTest, FullPileTakesThePointOutOfUseAndAFreedSlotBringsItBack) {
    Settings settings;
    settings.payAmount = 10;  // needs two free slots of three
    settings.piles = 3;
    Build(settings);
    piles[0]->isMoneyPilePointUsed(true);
    Frame();
    EXPECT_FALSE(point->isServicePointStateNotUsable());
    EXPECT_TRUE(piles[0]->dbgMoneyPilePointUsed().value);
    EXPECT_TRUE(
        scene.Find("Pile0")->GetBehaviour<Game::MoneyPilePoint>()->isDbgMoneyPilePointUsed());
    piles[1]->isMoneyPilePointUsed(true);
    Frame();
    EXPECT_TRUE(point->isServicePointStateNotUsable());
    piles[0]->isMoneyPilePointUsed(false);
    systems->Execute();
    EXPECT_FALSE(point->isServicePointStateNotUsable());
    EXPECT_TRUE(point->isServicePointStateNotUsableRemoved());
    systems->Cleanup();
    EXPECT_FALSE(point->isServicePointStateNotUsableRemoved());
    EXPECT_FALSE(piles[0]->dbgMoneyPilePointUsed().value);
    // Freeing another slot of a usable point changes nothing on it.
    piles[1]->isMoneyPilePointUsed(false);
    systems->Execute();
    EXPECT_FALSE(point->isServicePointStateNotUsableRemoved());
}

TEST_F(MoneySpawningTest, SlotsMadeOrDestroyedLaterCountForTheirPointOnly) {
    Settings settings;
    settings.payAmount = 10;  // needs two free slots
    settings.piles = 2;
    Build(settings);
    // Another point with a slot of its own, which never counts for the first.
    GameEntity& other = game().CreateEntity();
    other.isServicePoint(true);
    other.AddRoomIndex(0);
    other.AddServicePointsGroupIndex(0);
    other.AddServicePointIndex(1);
    other.AddClientPayAmount(5);
    const auto slot = [this](int pointIndex) -> GameEntity& {
        GameEntity& pile = game().CreateEntity();
        pile.isMoneyPilePoint(true);
        pile.AddRoomIndex(0);
        pile.AddServicePointsGroupIndex(0);
        pile.AddServicePointIndex(pointIndex);
        return pile;
    };
    GameEntity& othersSlot = slot(1);
    piles[0]->isMoneyPilePointUsed(true);
    othersSlot.isMoneyPilePointUsed(true);
    Frame();
    EXPECT_TRUE(point->isServicePointStateNotUsable());
    EXPECT_TRUE(other.isServicePointStateNotUsable());

    // A third slot made now: two of three are free once it is taken and given back.
    GameEntity& third = slot(0);
    third.isMoneyPilePointUsed(true);
    Frame();
    EXPECT_TRUE(point->isServicePointStateNotUsable());
    third.isMoneyPilePointUsed(false);
    Frame();
    EXPECT_FALSE(point->isServicePointStateNotUsable());
    EXPECT_TRUE(other.isServicePointStateNotUsable());

    // Gone again, it no longer counts.
    third.Destroy();
    Frame();
    piles[1]->isMoneyPilePointUsed(true);
    Frame();
    piles[1]->isMoneyPilePointUsed(false);
    Frame();
    EXPECT_TRUE(point->isServicePointStateNotUsable());
}

TEST_F(MoneySpawningTest, PaymentForAPointThatIsGoneIsDropped) {
    Build(Settings());
    GameEntity& spawner = game().CreateEntity();
    spawner.isWadOfMoneySpawner(true);
    spawner.AddServicePointHash(999);
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(Spawners(), 0);
    EXPECT_TRUE(Wads().empty());
}

}  // namespace
