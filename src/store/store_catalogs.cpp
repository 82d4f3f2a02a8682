/*
 * Builds the store's catalog and item entities from the catalog config, asks for their saved
 * records and fills in what those records lack. Initialize gives each entity its key and raises
 * its load trigger; the answer comes back as a failed or successful loading mark, which wakes the
 * reactive systems. Their filters sort the woken entities into simple items, premium items and the
 * simple catalog. A failed item gets configured values and is then marked successful, so it passes
 * through the matching complete system as well. Purchases rely on the price, sold flag and open
 * parts set here.
 */
#include "store/store_catalogs.h"

#include <fmt/format.h>

#include "core/configs/configs_catalogs_manager.h"
#include "core/debug/dbg.h"
#include "store/store_purchases.h"

namespace Core::GameStore {

namespace {

// Each key names its catalog's record and also begins the keys of that catalog's items, so
// changing one would leave the records saved under the old names unfound.
constexpr const char* kSimpleStoreKey = "SimpleStore";
constexpr const char* kPremiumStoreKey = "PremiumStore";

void LogItemCreated(const GameEntity& item) {
    Dbg::Log("Предмет " + item.dataKey().value + " создан и помечен как не куплен");
}

}  // namespace

// The index is the item's position in the config list: "PremiumStore" and 2 give
// "PremiumStoreItem_2". Reordering the list, or inserting in its middle, would therefore pair
// saved records with other items; appending keeps the pairs.
std::string StoreItemKey(const std::string& catalogKey, int index) {
    return fmt::format("{}Item_{}", catalogKey, index);
}

// Initialize dereferences both catalog entities without a check, so these flags have to be set
// before it runs.
InitializeGameStoreSystem::InitializeGameStoreSystem(Contexts& contexts)
    : _gameContext(contexts.game()) {
    _gameContext.isStaticStoreSimpleCatalog(true);
    _gameContext.isStaticStorePremiumCatalog(true);
}

void InitializeGameStoreSystem::Initialize() {
    _config = Configs::ConfigsCatalogsManager::GetConfig<StoreCatalogConfig>();
    StartLoadSimpleStore(*_config);
    StartLoadPremiumStore(*_config);
}

void InitializeGameStoreSystem::StartLoadSimpleStore(const StoreCatalogConfig& config) {
    GameEntity& catalog = *_gameContext.storeSimpleCatalogEntity();
    catalog.AddDataKey(kSimpleStoreKey);
    catalog.systemTriggerLoadData(true);
    const std::vector<SimpleStoreItem>& items = config.SimpleStoreCatalog.items;
    for (size_t i = 0; i < items.size(); ++i) {
        GameEntity& item = _gameContext.CreateEntity();
        // The entity gets the address of the element inside the config's vector, so growing or
        // reassigning that vector while the items exist would leave their pointers dangling.
        item.AddStoreSimpleItem(&items[i]);
        item.AddDataKey(StoreItemKey(catalog.dataKey().value, int(i)));
        // Raised last, when the item component and key are in place: the key names the record to
        // load, and the filters of the fail and complete systems recognise the item by its
        // component.
        item.systemTriggerLoadData(true);
    }
}

void InitializeGameStoreSystem::StartLoadPremiumStore(const StoreCatalogConfig& config) {
    GameEntity& catalog = *_gameContext.storePremiumCatalogEntity();
    catalog.AddDataKey(kPremiumStoreKey);
    catalog.systemTriggerLoadData(true);
    const std::vector<PremiumStoreItem>& items = config.PremiumStoreCatalog.items;
    for (size_t i = 0; i < items.size(); ++i) {
        GameEntity& item = _gameContext.CreateEntity();
        item.AddStorePremiumItem(&items[i]);
        // Set here from the config at each start, which leaves only the open parts for the premium
        // load systems to default.
        item.AddStorePremiumItemTotalParts(items[i].totalParts);
        item.AddDataKey(StoreItemKey(catalog.dataKey().value, int(i)));
        item.systemTriggerLoadData(true);
    }
}

// Listens for both outcomes, because a record that loaded may still lack a price. The price is
// copied at construction, so the config must be obtainable when the group is built, earlier than
// Initialize.
LoadDataSimpleStoreCatalogSystem::LoadDataSimpleStoreCatalogSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), {GameMatcher::LoadingDataFailed().Added(),
                                       GameMatcher::LoadingDataSuccessful().Added()}),
      _catalogPrice(Configs::ConfigsCatalogsManager::GetConfig<StoreCatalogConfig>()
                        ->SimpleStoreCatalog.catalogPrice) {}

void LoadDataSimpleStoreCatalogSystem::Execute(ecs::Entities<GameEntity> catalogs) {
    for (GameEntity& catalog : catalogs) {
        catalog.AddStoreCatalogPrice(_catalogPrice);
        catalog.systemTriggerSaveData(true);
    }
}

LoadDataSimpleStoreItemFailSystem::LoadDataSimpleStoreItemFailSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::LoadingDataFailed().Added()),
      _gameContext(contexts.game()),
      _catalogPrice(Configs::ConfigsCatalogsManager::GetConfig<StoreCatalogConfig>()
                        ->SimpleStoreCatalog.catalogPrice) {}

void LoadDataSimpleStoreItemFailSystem::Execute(ecs::Entities<GameEntity> items) {
    // A catalog whose record was loaded keeps its price, also when an item was appended since.
    if (GameEntity* catalog = _gameContext.storeSimpleCatalogEntity()) {
        if (!catalog->hasStoreCatalogPrice()) {
            catalog->AddStoreCatalogPrice(_catalogPrice);
            catalog->systemTriggerSaveData(true);
        }
    }
    for (GameEntity& item : items) {
        const bool isSold = item.storeSimpleItem().value->isSold;
        // An item the config marks as sold starts both owned and selected; any other starts as
        // neither.
        item.ReplaceStoreItemSold(isSold);
        item.ReplaceStoreItemSelected(isSold);
        item.systemTriggerSaveData(true);
        // The values above must be set first: this mark wakes
        // LoadDataSimpleStoreItemCompleteSystem, which then finds both present and asks for no
        // second save.
        item.systemTriggerLoadingDataSuccessful(true);
        LogItemCreated(item);
    }
}

namespace {

// A record that lacks whether its item is sold or selected gets the configured values; true when
// anything was added, so that the record is written whole.
bool CompleteSoldAndSelected(GameEntity& item, bool isSold) {
    bool completed = false;
    // Sold has to be filled in before selected, whose default reads it.
    if (!item.hasStoreItemSold()) {
        item.AddStoreItemSold(isSold);
        completed = true;
    }
    if (!item.hasStoreItemSelected()) {
        // Both the config and the record must say sold. Configured true but saved false gives
        // unselected, so an unowned item is not chosen; configured false but saved true, an item
        // bought in play, gives unselected too.
        item.AddStoreItemSelected(isSold && item.storeItemSold().value);
        completed = true;
    }
    return completed;
}

}  // namespace

LoadDataSimpleStoreItemCompleteSystem::LoadDataSimpleStoreItemCompleteSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::LoadingDataSuccessful().Added()) {}

void LoadDataSimpleStoreItemCompleteSystem::Execute(ecs::Entities<GameEntity> items) {
    for (GameEntity& item : items) {
        const bool isSold = item.storeSimpleItem().value->isSold;
        // A record that was already whole is not written again.
        if (CompleteSoldAndSelected(item, isSold)) item.systemTriggerSaveData(true);
    }
}

LoadDataPremiumStoreItemFailSystem::LoadDataPremiumStoreItemFailSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::LoadingDataFailed().Added()) {}

void LoadDataPremiumStoreItemFailSystem::Execute(ecs::Entities<GameEntity> items) {
    for (GameEntity& item : items) {
        const bool isSold = item.storePremiumItem().value->isSold;
        item.ReplaceStoreItemSold(isSold);
        item.ReplaceStoreItemSelected(isSold);
        // Zero even for an item configured as sold, since ownership is read from the sold flag and
        // not from this count.
        item.ReplaceStorePremiumItemOpenParts(0);
        item.systemTriggerSaveData(true);
        item.systemTriggerLoadingDataSuccessful(true);
        LogItemCreated(item);
    }
}

LoadDataPremiumStoreItemCompleteSystem::LoadDataPremiumStoreItemCompleteSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::LoadingDataSuccessful().Added()) {}

void LoadDataPremiumStoreItemCompleteSystem::Execute(ecs::Entities<GameEntity> items) {
    for (GameEntity& item : items) {
        const bool isSold = item.storePremiumItem().value->isSold;
        // Gathers both checks into one save. A record with sold and selected but no open parts
        // starts as false here and turns true below.
        bool completed = CompleteSoldAndSelected(item, isSold);
        if (!item.hasStorePremiumItemOpenParts()) {
            item.AddStorePremiumItemOpenParts(0);
            completed = true;
        }
        if (completed) item.systemTriggerSaveData(true);
    }
}

// Registration follows the data: creation first, then each fail system ahead of the complete
// system it hands items to, the catalog system after the item system that may already have set the
// price, and the purchases ahead of SelectStoreItemSystem, which takes up the request made by an
// unlock.
GameStoreGroupSystems::GameStoreGroupSystems(Contexts& contexts) {
    Add<InitializeGameStoreSystem>(contexts);
    Add<LoadDataSimpleStoreItemFailSystem>(contexts);
    Add<LoadDataSimpleStoreItemCompleteSystem>(contexts);
    Add<LoadDataPremiumStoreItemFailSystem>(contexts);
    Add<LoadDataPremiumStoreItemCompleteSystem>(contexts);
    Add<LoadDataSimpleStoreCatalogSystem>(contexts);
    Add<PurchaseSimpleStoreRandomItemSystem>(contexts);
    Add<PurchasePremiumStoreRandomItemSystem>(contexts);
    Add<UnlockRandomStoreItemVisualSystem>(contexts);
    Add<SelectStoreItemSystem>(contexts);
}

}  // namespace Core::GameStore
