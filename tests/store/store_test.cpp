// The store run as a group of its own: first start, random unlocks for money, premium parts,
// choosing, records that lack values, and a restart that finds everything as it was.

#include <fstream>

#include "core/configs/configs_catalogs_manager.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/data_storage/data_storage_systems.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "store/store_catalogs.h"
#include "store/store_views.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

// The storeCatalogConfig path is resolved against the assets folder, and WriteConfig puts the
// store text at that same relative path, so the two have to change together.
constexpr const char* kCatalog = R"({"type": "GameConfigsCatalog", "selected": true,
    "storeCatalogConfig": "configs/store.json"})";

// Three simple items, the first owned from the start, and one premium item of three parts.
constexpr const char* kStore = R"({"type": "StoreCatalogConfig",
    "SimpleStoreCatalog": {"catalogPrice": 250, "items": [
        {"Idkey": "cap", "isSold": true}, {"Idkey": "band"}, {"Idkey": "towel"}]},
    "PremiumStoreCatalog": {"items": [{"Idkey": "belt", "totalParts": 3}]}})";

// Runs the data-storage and store systems over a temporary assets folder. The preferences live in
// the base fixture and Start does not clear them, so a second Start in one test acts as a restart
// over the saved records. The log is not cleared either and gathers the lines of every run in the
// test.
class StoreTest : public GameFixture {
protected:
    StoreTest() : _folder(fs::temp_directory_path() / fs::path("store_test_" + Unique())) {
        WriteConfig(kStore);
        _logHook = engine::AddLogHook([this](engine::LogLevel, std::string_view message) {
            // Colour tags are stripped here so that LogLines can search for plain text.
            log.push_back(engine::StripColourTags(message));
        });
    }
    ~StoreTest() override {
        // The catalogs are reached through static calls and do not belong to the fixture, so they
        // are dropped here by hand.
        Core::Configs::ConfigsCatalogsManager::Reset();
        fs::remove_all(_folder);
    }

    // Names the temporary folder after the running test. The suite name is not part of it, so
    // tests built on this fixture need different names to keep their folders apart when run side
    // by side.
    static std::string Unique() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    void WriteConfig(const std::string& store) {
        fs::create_directories(_folder / "configs");
        // Both streams are temporaries that flush and close at the end of their statement, so the
        // files are complete on disk before Start loads them.
        std::ofstream(_folder / "configs/catalog.json") << kCatalog;
        std::ofstream(_folder / "configs/store.json") << store;
    }

    // A fresh run over the same preferences: new contexts, catalogs and systems.
    void Start(int money = 0) {
        // The systems were built over the old contexts and the views were bound to their entities,
        // so both go before the contexts are replaced.
        systems.reset();
        scene.Clear();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        _assets = std::make_unique<engine::Assets>(_folder);
        // Assigning _assets destroyed the Assets of an earlier Start, so the service table needs
        // the new address before anything loads. It also turns the services away from the base
        // fixture's general temporary directory to this test's own folder, which LoadCatalogs
        // depends on.
        services.assets = _assets.get();
        Platform::InstallServices(&services);
        Core::Configs::ConfigsCatalogsManager::LoadCatalogs();
        systems = std::make_unique<ecs::Systems>();
        systems->Add<Core::DataStorage::DataStorageGroupSystems>(contexts());
        systems->Add<Core::GameStore::GameStoreGroupSystems>(contexts());
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        game().isStaticCurrentPlayerData(true);
        // The key names the record this entity is saved under. The money added next is only a
        // starting value: the unlock test restarts with 0 and still expects the stored 20.
        playerData().AddDataKey("playerData");
        playerData().AddPlayerMoney(money);
        systems->Initialize();
        Frame();  // records read, first-run values given
        Frame();  // and written
    }

    GameEntity& playerData() { return *game().currentPlayerDataEntity(); }
    GameEntity& simpleItem(int index) { return Item(GameMatcher::StoreSimpleItem(), index); }
    GameEntity& premiumItem(int index) { return Item(GameMatcher::StorePremiumItem(), index); }
    // The index is the position in the group's entity list, which the tests expect to follow the
    // order of the config: 0 is "cap". An index past the end throws from at(). The reference is
    // good only until the next Start, which replaces the contexts.
    GameEntity& Item(const ecs::Matcher& matcher, int index) {
        std::vector<ecs::Entity*> items;
        game().GetGroup(matcher).GetEntities(items);
        return static_cast<GameEntity&>(*items.at(size_t(index)));
    }
    // Which simple items are owned and chosen, as "S-s" for owned-chosen, owned, not owned.
    std::string SimpleStates() {
        std::string states;
        // The count matches the three simple items in kStore, so adding an item there means
        // changing it here. Sold is looked at first, so an item that is chosen but not owned would
        // still read as "-".
        for (int i = 0; i < 3; ++i) {
            const GameEntity& item = simpleItem(i);
            states += !item.storeItemSold().value      ? "-"
                      : item.storeItemSelected().value ? "S"
                                                       : "s";
        }
        return states;
    }
    // Puts the request on the catalog entity and runs one frame, within which the store systems
    // answer it, so callers can check money and items straight away. The unlocked item is picked
    // at random, so a test must not count on which one it gets.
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
        // The comparison adds 0 or 1, so a line counts once however often it holds the text. Lines
        // from the start of the test are included, across each Start in it.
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
    // Records are compared as whole text, so spacing and the order of members count as well as the
    // values.
    EXPECT_EQ(preferences.GetString("SimpleStore"), "{\"Core.GameStore.StoreCatalogPrice\":250}");
    // The config only says that "cap" is sold; on a first run the owned item is expected to be the
    // chosen one too.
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
    // kStore gives the premium catalog no price, and no record is expected for the catalog itself,
    // only for its item.
    EXPECT_FALSE(preferences.HasKey("PremiumStore"));
    // The message says that an item was created and marked as not bought. Four lines are the three
    // simple items and "belt"; "cap" is among them although the config has it sold.
    EXPECT_EQ(LogLines("создан и помечен как не куплен"), 4u);
    EXPECT_EQ(LogLines("Предмет SimpleStoreItem_1 создан"), 1u);
    EXPECT_EQ(premiumItem(0).storePremiumItemTotalParts().value, 3);
}

TEST_F(StoreTest, UnlocksForMoneyChooseTheNewItemAndSurviveARestart) {
    // At a price of 250, 520 pays for exactly two unlocks: 520 to 270, then 270 to 20.
    Start(520);
    EXPECT_EQ(SimpleStates(), "S--");
    BuySimple();
    EXPECT_EQ(playerData().playerMoney().value, 270);
    const std::string afterFirst = SimpleStates();
    // The result is "sS-" or "s-S" depending on the random pick, so the test counts the chosen
    // items instead of naming one. The first item must stay owned but lose the choice.
    EXPECT_EQ(std::count(afterFirst.begin(), afterFirst.end(), 'S'), 1);
    EXPECT_EQ(afterFirst[0], 's');
    EXPECT_EQ(LogLines(" получен"), 1u);

    BuySimple();  // 270 buys the last one and leaves 20
    EXPECT_EQ(playerData().playerMoney().value, 20);
    const std::string afterSecond = SimpleStates();
    // Both remaining orders, "ssS" and "sSs", are accepted as long as nothing is left locked.
    EXPECT_EQ(std::count(afterSecond.begin(), afterSecond.end(), '-'), 0);
    EXPECT_NE(afterSecond, afterFirst);  // the chosen one moved to the newest

    BuySimple();  // nothing left to unlock, and too little money for it
    EXPECT_EQ(playerData().playerMoney().value, 20);
    // The message says that buying from the catalog failed. As the log covers the whole test, a
    // count of one also shows that the two earlier purchases did not report a failure.
    EXPECT_EQ(LogLines("Не удалось купить предмет из каталога "), 1u);

    // Choosing is requested on the item itself, while buying is requested on the catalog. The item
    // chosen before has to give up its mark, which is why the other two read as "s".
    simpleItem(0).requestStoreTrySelectStoreItem(true);  // a tap on the first item
    Frame();
    EXPECT_EQ(SimpleStates(), "Sss");
    Frame();  // the frame's saves are written at the next run of the data-storage group

    Start();
    EXPECT_EQ(SimpleStates(), "Sss");
    EXPECT_EQ(preferences.GetString("playerData"), "{\"Core.PlayerData.PlayerMoneyComponent\":20}");
}

TEST_F(StoreTest, PremiumPartsOpenOneARequestAndTheLastSellsTheItem) {
    // The player has no money here, so the premium requests below must succeed without payment.
    Start();
    BuyPremium();
    BuyPremium();
    EXPECT_EQ(premiumItem(0).storePremiumItemOpenParts().value, 2);
    EXPECT_FALSE(premiumItem(0).storeItemSold().value);
    BuyPremium();
    EXPECT_TRUE(premiumItem(0).storeItemSold().value);
    EXPECT_TRUE(premiumItem(0).storeItemSelected().value);
    // The third request sells the item and leaves the open count at 2 of 3. Code that asks whether
    // the item is complete therefore has to read the sold flag, not compare open parts with the
    // total.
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
    // Each row lists the stored records, then the price and the states expected after Start. In
    // the last row item 0 is stored as sold without a choice and gets "chosen" from the config,
    // while item 1 is stored as not chosen without a sold flag and gets "not owned", giving "S--".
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
        // The contents are replaced in place because the service table holds the address of this
        // member. Without it a row would inherit the records written by the row before.
        preferences = engine::MemoryPreferences();
        for (const auto& [key, text] : one.stored) preferences.SetString(key, text);
        Start();
        EXPECT_EQ(game().storeSimpleCatalogEntity()->storeCatalogPrice().value, one.price);
        EXPECT_EQ(SimpleStates(), one.states);
        // The values filled in must also reach the preferences, not just the entities. The search
        // is for the number as text, such as "90", anywhere in the record.
        EXPECT_NE(preferences.GetString("SimpleStore").find(std::to_string(one.price)),
                  std::string::npos);
        // The third item has no record in the first row and an empty one in the last, so finding
        // the member there shows that it was written back.
        EXPECT_NE(preferences.GetString("SimpleStoreItem_2").find("StoreItemSoldComponent"),
                  std::string::npos);
    }
}

// The item views and the price label, bound to the store's entities.
class StoreViewsTest : public StoreTest {
protected:
    // Templates come from the game's real assets folder, while the catalogs still come from the
    // temporary one through the services.
    StoreViewsTest() : _templates(SPOTTER_ASSETS_DIR) {}

    // Builds a small screen and binds it to the entities of the current contexts. It has to follow
    // Start, and be called again after each further Start, because that clears the scene and
    // replaces the entities.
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
        // The view's own object serves as the content parent, so the item views become its direct
        // children, where SimpleView and PremiumView look for them.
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
        // These plain pointers dangle once Start clears the scene, until the next Bind sets them
        // again.
        _simple = &simple.object();
        _premium = &premium.object();
    }
    // Views are found by child order, and the tests rely on that order matching the entities, so
    // that SimpleView(i) shows simpleItem(i).
    engine::SceneObject& SimpleView(int index) { return *_simple->children().at(size_t(index)); }
    engine::SceneObject& PremiumView(int index) { return *_premium->children().at(size_t(index)); }
    static bool Shown(engine::SceneObject& view, const char* part) {
        // Reads the part's own active flag, whatever its parents are set to. The part must exist
        // in the template, as the result of Find is used unchecked.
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
    // Enough for one unlock at 250, with 50 left over.
    Start(300);
    Bind();
    EXPECT_EQ(PriceText(), "Unlock\nRandom\n250");
    EXPECT_TRUE(Shown(SimpleView(0), "Selected"));
    EXPECT_FALSE(Shown(SimpleView(0), "Closed"));
    EXPECT_TRUE(Shown(SimpleView(1), "Closed"));
    EXPECT_EQ(PremiumView(0).Find("Parts")->GetBehaviour<engine::ui::Text>()->text(), "0/3 ");

    BuySimple();
    // One purchase unlocks item 1 or item 2 at random, so if it was not the first of these it was
    // the second.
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
    // The last purchase is saved at the next run of the data-storage group; without this frame
    // Start would read the record from before it.
    Frame();

    // After a restart an owned item does not look locked.
    Start();
    Bind();
    EXPECT_FALSE(Shown(SimpleView(bought), "Closed"));
    EXPECT_FALSE(Shown(PremiumView(0), "Closed"));
    EXPECT_FALSE(Shown(PremiumView(0), "Parts"));
    // The tap on item 0 came after the purchase, so the restart must bring back that choice and
    // not the bought item.
    EXPECT_TRUE(Shown(SimpleView(0), "Selected"));
}

// Drag paging on two pages side by side, a canvas scaled to half: a window pixel is two units.
class StoreDragTest : public GameFixture {
protected:
    StoreDragTest() {
        engine::SceneObject& root = scene.Create("Canvas");
        root.AddRect();
        auto& canvas = root.AddBehaviour<engine::ui::Canvas>();
        canvas.matchWidthOrHeight(1.0f);
        engine::SceneObject& pagesObject = scene.Create("Pages", &root);
        pagesObject.AddRect();
        auto Child = [&](const char* name, float x) -> engine::SceneObject& {
            engine::SceneObject& object = scene.Create(name, &pagesObject);
            object.AddRect().anchoredPosition(glm::vec2(x, 0.0f));
            return object;
        };
        screen = &root.AddBehaviour<Core::Ui::UiStoreScreen>();
        screen->_camera = engine::Ref<engine::ui::Canvas>(root);
        screen->pages = engine::Ref<engine::Behaviour>(pagesObject);
        screen->screenOneTransform = engine::Ref<engine::Behaviour>(Child("One", 0.0f));
        // Page two sits one window width to the right of page one: 540 pixels at two units each
        // are 1080, so showing it means moving the pages to -1080.
        screen->screenTwoTransform = engine::Ref<engine::Behaviour>(Child("Two", 1080.0f));
        screen->dotObject1 = engine::Ref<engine::Behaviour>(Child("Dot1", 0.0f));
        screen->dotObject2 = engine::Ref<engine::Behaviour>(Child("Dot2", 0.0f));
        // Only the first dot is lit at the start, in line with the pages resting on page one.
        scene.Find("Canvas/Pages/Dot2")->SetActive(false);
        // The layout fixes the canvas scale for a window of 540 by 960, which the conversion from
        // pixels to units in the tests rests on.
        engine::ui::Layout(scene, glm::vec2(540.0f, 960.0f));
        pages = pagesObject.rect();
    }

    // Calls the swipe handler directly, with no systems and no clock, so the time step is passed
    // by hand. BeginFrame comes before the events so that they belong to this step's input.
    void Step(std::vector<engine::PlatformEvent> events = {}) {
        input.BeginFrame();
        for (const engine::PlatformEvent& event : events) input.Handle(event);
        screen->SwipeSystem1(input, 1.0f / 60.0f);
    }
    static engine::PlatformEvent Finger(engine::PlatformEvent::Kind kind, float x) {
        engine::PlatformEvent event;
        event.kind = kind;
        event.position = glm::vec2(x, 300.0f);
        return event;
    }
    // Presses at `from`, moves in four steps to `to` and lets go there.
    void Drag(float from, float to, bool cancel = false) {
        using Kind = engine::PlatformEvent::Kind;
        Step({Finger(Kind::FingerDown, from)});
        // A drag from 300 to 360 passes 315, 330, 345 and 360. The release that follows is at the
        // last position, so it adds no distance of its own.
        for (int i = 1; i <= 4; ++i) Step({Finger(Kind::FingerMove, from + (to - from) * i / 4)});
        Step({Finger(cancel ? Kind::FingerCancel : Kind::FingerUp, to)});
    }
    bool Dot(int page) {
        return scene.Find(page == 1 ? "Canvas/Pages/Dot1" : "Canvas/Pages/Dot2")->activeSelf();
    }

    Core::Ui::UiStoreScreen* screen = nullptr;
    engine::ui::RectTransform* pages = nullptr;
};

TEST_F(StoreDragTest, TheFingerCarriesThePagesAndTheDragsDirectionPicksThePage) {
    using Kind = engine::PlatformEvent::Kind;
    // Held, the pages follow the finger: 100 pixels to the left are 200 units.
    Step({Finger(Kind::FingerDown, 400.0f)});
    Step({Finger(Kind::FingerMove, 350.0f)});
    Step({Finger(Kind::FingerMove, 300.0f)});
    EXPECT_FLOAT_EQ(pages->anchoredPosition().x, -200.0f);
    // The press at 400 pixels is 800 units, and it is kept unchanged through both moves.
    EXPECT_FLOAT_EQ(screen->startMousePositon.x, 800.0f);
    EXPECT_FLOAT_EQ(screen->currentMousePoition.x, 700.0f);  // before the pages moved
    EXPECT_TRUE(Dot(1));
    // Let go: page two is the target, and the pages then slide onto it by themselves.
    Step({Finger(Kind::FingerUp, 300.0f)});
    EXPECT_FLOAT_EQ(screen->targetPostition, -1080.0f);
    EXPECT_FALSE(Dot(1));
    EXPECT_TRUE(Dot(2));
    const float released = pages->anchoredPosition().x;
    // The slide already begins in the step that handles the release, so the pages are past where
    // the finger left them.
    EXPECT_LT(released, -200.0f);
    // 300 steps of 1/60 s give the slide five seconds to settle within half a unit.
    for (int i = 0; i < 300; ++i) Step();
    EXPECT_NEAR(pages->anchoredPosition().x, -1080.0f, 0.5f);

    struct Case {
        const char* name;
        float from, to;
        bool cancel;
        float target;
        bool dotTwo;
    };
    // From page two: a drag to the right goes back; short drags and a cancelled one keep the
    // page, in either direction.
    const Case cases[] = {
        {"short to the right", 300.0f, 309.0f, false, -1080.0f, true},
        {"short to the left", 300.0f, 291.0f, false, -1080.0f, true},
        {"cancelled", 300.0f, 500.0f, true, -1080.0f, true},
        {"to the right", 300.0f, 360.0f, false, 0.0f, false},
        {"to the left again", 360.0f, 200.0f, false, -1080.0f, true},
    };
    // The rows depend on their order, each starting on the page the last one left. The first three
    // stay on page two, the fourth goes back to page one and the fifth returns. A drag of 9
    // pixels, 18 units, is too short to turn the page; one of 60 pixels, 120 units, is enough.
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        Drag(one.from, one.to, one.cancel);
        // Lets the pages come to rest, so that the next row does not begin in the middle of a
        // slide.
        for (int i = 0; i < 300; ++i) Step();
        EXPECT_FLOAT_EQ(screen->targetPostition, one.target);
        EXPECT_NEAR(pages->anchoredPosition().x, one.target, 0.5f);
        EXPECT_EQ(Dot(2), one.dotTwo);
        EXPECT_NE(Dot(1), one.dotTwo);
    }
}

}  // namespace
