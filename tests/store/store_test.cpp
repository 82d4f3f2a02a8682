// The store run as a group of its own: first start, random unlocks for money, premium parts,
// choosing, records that lack values, and a restart that finds everything as it was.

#include <fstream>

#include "core/configs/configs_catalogs_manager.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "flow/data_storage/data_storage_systems.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "store/store_catalogs.h"
#include "store/store_views.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCatalog = R"({"type": "GameConfigsCatalog", "selected": true,
    "storeCatalogConfig": "configs/store.json"})";

// Three simple items, the first owned from the start, and one premium item of three parts.
constexpr const char* kStore = R"({"type": "StoreCatalogConfig",
    "SimpleStoreCatalog": {"catalogPrice": 250, "items": [
        {"Idkey": "cap", "isSold": true}, {"Idkey": "band"}, {"Idkey": "towel"}]},
    "PremiumStoreCatalog": {"items": [{"Idkey": "belt", "totalParts": 3}]}})";

class StoreTest : public GameFixture {
protected:
    StoreTest() : _folder(fs::temp_directory_path() / fs::path("store_test_" + Unique())) {
        WriteConfig(kStore);
        _logHook = engine::AddLogHook([this](engine::LogLevel, std::string_view message) {
            log.push_back(engine::StripColourTags(message));
        });
    }
    ~StoreTest() override {
        Core::Configs::ConfigsCatalogsManager::Reset();
        fs::remove_all(_folder);
    }

    static std::string Unique() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    void WriteConfig(const std::string& store) {
        fs::create_directories(_folder / "configs");
        std::ofstream(_folder / "configs/catalog.json") << kCatalog;
        std::ofstream(_folder / "configs/store.json") << store;
    }

    // A fresh run over the same preferences: new contexts, catalogs and systems.
    void Start(int money = 0) {
        systems.reset();
        scene.Clear();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        _assets = std::make_unique<engine::Assets>(_folder);
        services.assets = _assets.get();
        Platform::InstallServices(&services);
        Core::Configs::ConfigsCatalogsManager::LoadCatalogs();
        systems = std::make_unique<ecs::Systems>();
        systems->Add<Core::DataStorage::DataStorageGroupSystems>(contexts());
        systems->Add<Core::GameStore::GameStoreGroupSystems>(contexts());
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        game().isStaticCurrentPlayerData(true);
        playerData().AddDataKey("playerData");
        playerData().AddPlayerMoney(money);
        systems->Initialize();
        Frame();  // records read, first-run values given
        Frame();  // and written
    }

    GameEntity& playerData() { return *game().currentPlayerDataEntity(); }
    GameEntity& simpleItem(int index) { return Item(GameMatcher::StoreSimpleItem(), index); }
    GameEntity& premiumItem(int index) { return Item(GameMatcher::StorePremiumItem(), index); }
    GameEntity& Item(const ecs::Matcher& matcher, int index) {
        std::vector<ecs::Entity*> items;
        game().GetGroup(matcher).GetEntities(items);
        return static_cast<GameEntity&>(*items.at(size_t(index)));
    }
    // Which simple items are owned and chosen, as "S-s" for owned-chosen, owned, not owned.
    std::string SimpleStates() {
        std::string states;
        for (int i = 0; i < 3; ++i) {
            const GameEntity& item = simpleItem(i);
            states += !item.storeItemSold().value      ? "-"
                      : item.storeItemSelected().value ? "S"
                                                       : "s";
        }
        return states;
    }
    void BuySimple() {
        game().storeSimpleCatalogEntity()->requestStoreTryPurchaseRandomStoreItem(true);
        Frame();
    }
    void BuyPremium() {
        game().storePremiumCatalogEntity()->requestStoreTryPurchaseRandomStoreItem(true);
        Frame();
    }
    size_t LogLines(std::string_view part) const {
        size_t count = 0;
        for (const std::string& line : log) count += line.find(part) != std::string::npos;
        return count;
    }

    std::vector<std::string> log;

private:
    fs::path _folder;
    std::unique_ptr<engine::Assets> _assets;
    int _logHook = 0;
};

TEST_F(StoreTest, FirstRunWritesTheConfiguredValuesUnderTheirKeys) {
    Start();
    EXPECT_EQ(preferences.GetString("SimpleStore"), "{\"Core.GameStore.StoreCatalogPrice\":250}");
    EXPECT_EQ(preferences.GetString("SimpleStoreItem_0"),
              "{\"Core.GameStore.StoreItemSelectedComponent\":true,"
              "\"Core.GameStore.StoreItemSoldComponent\":true}");
    EXPECT_EQ(preferences.GetString("SimpleStoreItem_2"),
              "{\"Core.GameStore.StoreItemSelectedComponent\":false,"
              "\"Core.GameStore.StoreItemSoldComponent\":false}");
    EXPECT_EQ(preferences.GetString("PremiumStoreItem_0"),
              "{\"Core.GameStore.StoreItemSelectedComponent\":false,"
              "\"Core.GameStore.StoreItemSoldComponent\":false,"
              "\"Core.GameStore.StorePremiumItemOpenPartsComponent\":0}");
    EXPECT_FALSE(preferences.HasKey("PremiumStore"));
    EXPECT_EQ(LogLines("создан и помечен как не куплен"), 4u);
    EXPECT_EQ(LogLines("Предмет SimpleStoreItem_1 создан"), 1u);
    EXPECT_EQ(premiumItem(0).storePremiumItemTotalParts().value, 3);
}

TEST_F(StoreTest, UnlocksForMoneyChooseTheNewItemAndSurviveARestart) {
    Start(520);
    EXPECT_EQ(SimpleStates(), "S--");
    BuySimple();
    EXPECT_EQ(playerData().playerMoney().value, 270);
    const std::string afterFirst = SimpleStates();
    EXPECT_EQ(std::count(afterFirst.begin(), afterFirst.end(), 'S'), 1);
    EXPECT_EQ(afterFirst[0], 's');
    EXPECT_EQ(LogLines(" получен"), 1u);

    BuySimple();  // 270 buys the last one and leaves 20
    EXPECT_EQ(playerData().playerMoney().value, 20);
    const std::string afterSecond = SimpleStates();
    EXPECT_EQ(std::count(afterSecond.begin(), afterSecond.end(), '-'), 0);
    EXPECT_NE(afterSecond, afterFirst);  // the chosen one moved to the newest

    BuySimple();  // nothing left to unlock, and too little money for it
    EXPECT_EQ(playerData().playerMoney().value, 20);
    EXPECT_EQ(LogLines("Не удалось купить предмет из каталога "), 1u);

    simpleItem(0).requestStoreTrySelectStoreItem(true);  // a tap on the first item
    Frame();
    EXPECT_EQ(SimpleStates(), "Sss");
    Frame();  // the frame's saves are written at the next run of the data-storage group

    Start();
    EXPECT_EQ(SimpleStates(), "Sss");
    EXPECT_EQ(preferences.GetString("playerData"), "{\"Core.PlayerData.PlayerMoneyComponent\":20}");
}

TEST_F(StoreTest, PremiumPartsOpenOneARequestAndTheLastSellsTheItem) {
    Start();
    BuyPremium();
    BuyPremium();
    EXPECT_EQ(premiumItem(0).storePremiumItemOpenParts().value, 2);
    EXPECT_FALSE(premiumItem(0).storeItemSold().value);
    BuyPremium();
    EXPECT_TRUE(premiumItem(0).storeItemSold().value);
    EXPECT_TRUE(premiumItem(0).storeItemSelected().value);
    EXPECT_EQ(premiumItem(0).storePremiumItemOpenParts().value, 2);
    BuyPremium();  // every premium item owned: nothing changes
    Frame();
    Start();
    EXPECT_TRUE(premiumItem(0).storeItemSold().value);
    EXPECT_TRUE(premiumItem(0).storeItemSelected().value);
    EXPECT_EQ(SimpleStates(), "S--");  // premium choices leave the simple catalog alone
}

TEST_F(StoreTest, MissingRecordsAndMembersGetTheirConfiguredValues) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        int price;
        std::string states;
    };
    const std::vector<Case> cases = {
        // An item appended since the last run: the saved price stays.
        {"appended item",
         {{"SimpleStore", "{\"Core.GameStore.StoreCatalogPrice\":90}"},
          {"SimpleStoreItem_0",
           "{\"Core.GameStore.StoreItemSoldComponent\":true,"
           "\"Core.GameStore.StoreItemSelectedComponent\":true}"},
          {"SimpleStoreItem_1",
           "{\"Core.GameStore.StoreItemSoldComponent\":true,"
           "\"Core.GameStore.StoreItemSelectedComponent\":false}"}},
         90,
         "Ss-"},
        // Every item saved but the catalog not: the configured price.
        {"catalog record lost",
         {{"SimpleStoreItem_0",
           "{\"Core.GameStore.StoreItemSoldComponent\":true,"
           "\"Core.GameStore.StoreItemSelectedComponent\":true}"},
          {"SimpleStoreItem_1",
           "{\"Core.GameStore.StoreItemSoldComponent\":false,"
           "\"Core.GameStore.StoreItemSelectedComponent\":false}"},
          {"SimpleStoreItem_2",
           "{\"Core.GameStore.StoreItemSoldComponent\":false,"
           "\"Core.GameStore.StoreItemSelectedComponent\":false}"}},
         250,
         "S--"},
        // Records that lack members: the price and the item states from the config.
        {"members lost",
         {{"SimpleStore", "{}"},
          {"SimpleStoreItem_0", "{\"Core.GameStore.StoreItemSoldComponent\":true}"},
          {"SimpleStoreItem_1", "{\"Core.GameStore.StoreItemSelectedComponent\":false}"},
          {"SimpleStoreItem_2", "{}"}},
         250,
         "S--"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        preferences = engine::MemoryPreferences();
        for (const auto& [key, text] : one.stored) preferences.SetString(key, text);
        Start();
        EXPECT_EQ(game().storeSimpleCatalogEntity()->storeCatalogPrice().value, one.price);
        EXPECT_EQ(SimpleStates(), one.states);
        EXPECT_NE(preferences.GetString("SimpleStore").find(std::to_string(one.price)),
                  std::string::npos);
        EXPECT_NE(preferences.GetString("SimpleStoreItem_2").find("StoreItemSoldComponent"),
                  std::string::npos);
    }
}

// The item views and the price label, bound to the store's entities.
class StoreViewsTest : public StoreTest {
protected:
    StoreViewsTest() : _templates(SPOTTER_ASSETS_DIR) {}

    void Bind() {
        engine::SceneObject& screen = scene.Create("Store");
        screen.AddRect();
        auto Content = [&](const char* name) -> engine::SceneObject& {
            engine::SceneObject& object = scene.Create(name, &screen);
            object.AddRect();
            object.AddBehaviour<engine::ui::Text>();
            return object;
        };
        auto& simple = Content("Simple").AddBehaviour<Core::Ui::UiSimpleStoreCatalogView>();
        simple.content = engine::Ref<engine::Behaviour>(simple.object());
        auto& premium = Content("Premium").AddBehaviour<Core::Ui::UiPremiumStoreCatalogView>();
        premium.content = engine::Ref<engine::Behaviour>(premium.object());
        engine::SceneObject& label = Content("Price");
        auto& price = label.AddBehaviour<Core::Ui::UiSimpleStoreCatalogPriceView>();
        price.priceTextField = engine::Ref<engine::ui::Text>(label);
        Core::Ui::BindStoreViews(game(), simple, premium, price,
                                 *_templates.LoadTemplate("templates/ui/store_simple_item.json"),
                                 *_templates.LoadTemplate("templates/ui/store_premium_item.json"));
        _price = engine::Ref<engine::ui::Text>(label);
        _simple = &simple.object();
        _premium = &premium.object();
    }
    engine::SceneObject& SimpleView(int index) { return *_simple->children().at(size_t(index)); }
    engine::SceneObject& PremiumView(int index) { return *_premium->children().at(size_t(index)); }
    static bool Shown(engine::SceneObject& view, const char* part) {
        return view.Find(part)->activeSelf();
    }
    std::string PriceText() { return _price->text(); }

private:
    engine::Assets _templates;
    engine::Ref<engine::ui::Text> _price;
    engine::SceneObject* _simple = nullptr;
    engine::SceneObject* _premium = nullptr;
};

TEST_F(StoreViewsTest, ViewsShowPriceLocksPartsAndTheChosenItem) {
    Start(300);
    Bind();
    EXPECT_EQ(PriceText(), "Unlock\nRandom\n250");
    EXPECT_TRUE(Shown(SimpleView(0), "Selected"));
    EXPECT_FALSE(Shown(SimpleView(0), "Closed"));
    EXPECT_TRUE(Shown(SimpleView(1), "Closed"));
    EXPECT_EQ(PremiumView(0).Find("Parts")->GetBehaviour<engine::ui::Text>()->text(), "0/3 ");

    BuySimple();
    const int bought = simpleItem(1).storeItemSold().value ? 1 : 2;
    EXPECT_FALSE(Shown(SimpleView(bought), "Closed"));
    EXPECT_TRUE(Shown(SimpleView(bought), "Selected"));
    EXPECT_FALSE(Shown(SimpleView(0), "Selected"));

    // A tap on the first item chooses it again; the views follow.
    SimpleView(0).GetBehaviour<Core::Ui::UiSimpleStoreItemView>()->OnPointerUp({});
    Frame();
    EXPECT_TRUE(Shown(SimpleView(0), "Selected"));
    EXPECT_FALSE(Shown(SimpleView(bought), "Selected"));

    BuyPremium();
    BuyPremium();
    EXPECT_EQ(PremiumView(0).Find("Parts")->GetBehaviour<engine::ui::Text>()->text(), "2/3 ");
    BuyPremium();
    EXPECT_FALSE(Shown(PremiumView(0), "Parts"));
    EXPECT_FALSE(Shown(PremiumView(0), "Closed"));
    Frame();

    // After a restart an owned item does not look locked.
    Start();
    Bind();
    EXPECT_FALSE(Shown(SimpleView(bought), "Closed"));
    EXPECT_FALSE(Shown(PremiumView(0), "Closed"));
    EXPECT_FALSE(Shown(PremiumView(0), "Parts"));
    EXPECT_TRUE(Shown(SimpleView(0), "Selected"));
}

}  // namespace
