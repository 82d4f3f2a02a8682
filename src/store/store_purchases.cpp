/*
 * Turns purchase requests on a catalog entity into unlocked items and keeps the selection within
 * each catalog. Both purchase systems gather the unsold items of their kind, draw one and, once it
 * is paid for or its last part opens, pass it to Unlock. Unlock marks it sold and requests its
 * selection, which SelectStoreItemSystem answers by deselecting the rest of that catalog. Each
 * change of state is followed by a save trigger on the entity it touched.
 */
#include "store/store_purchases.h"

#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/time/random.h"

namespace Core::GameStore {

namespace {

// The items of `items` that are not owned yet, in the group's order.
std::vector<GameEntity*> Unsold(ecs::Group& items, std::vector<ecs::Entity*>& buffer) {
    items.GetEntities(buffer);
    std::vector<GameEntity*> unsold;
    for (ecs::Entity* entity : buffer) {
        auto& item = static_cast<GameEntity&>(*entity);
        // An item without a sold value, such as one whose record has not been answered yet, is
        // left out and cannot be drawn.
        if (item.hasStoreItemSold() && !item.storeItemSold().value) unsold.push_back(&item);
    }
    return unsold;
}

// `items` must not be empty; both callers leave before this when nothing is unsold.
GameEntity& Draw(const std::vector<GameEntity*>& items) {
    return *items[size_t(Platform::RandomNumbers().Range(0, int(items.size())))];
}

void Unlock(GameEntity& item) {
    // Sold comes before the selection request, because SelectStoreItemSystem's filter rejects
    // items that are not owned.
    item.ReplaceStoreItemSold(true);
    item.systemTriggerSaveData(true);
    item.isStoreUnlockItem(true);
    item.requestStoreTrySelectStoreItem(true);
}

}  // namespace

PurchaseSimpleStoreRandomItemSystem::PurchaseSimpleStoreRandomItemSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::StoreTryPurchaseRandomStoreItem().Added()),
      _gameContext(contexts.game()),
      _items(contexts.game().GetGroup(GameMatcher::StoreSimpleItem())) {}

void PurchaseSimpleStoreRandomItemSystem::Execute(ecs::Entities<GameEntity> catalogs) {
    for (GameEntity& catalog : catalogs) {
        // Before the player's record has loaded there is no money to pay with.
        GameEntity* playerData = _gameContext.currentPlayerDataEntity();
        if (!playerData || !playerData->hasPlayerMoney()) continue;
        const int price = catalog.storeCatalogPrice().value;
        const int money = playerData->playerMoney().value;
        // Money equal to the price is enough: 100 at a price of 100 buys and leaves 0.
        if (money < price) {
            Dbg::Log("Не удалось купить предмет из каталога ");
            continue;
        }
        const std::vector<GameEntity*> unsold = Unsold(_items, _buffer);
        // Checked before the money is taken, so a request on a fully owned catalog costs nothing.
        if (unsold.empty()) continue;
        playerData->ReplacePlayerMoney(money - price);
        playerData->systemTriggerSaveData(true);
        GameEntity& item = Draw(unsold);
        Unlock(item);
        Dbg::Log("Предмет " + item.dataKey().value + " получен");
    }
}

PurchasePremiumStoreRandomItemSystem::PurchasePremiumStoreRandomItemSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::StoreTryPurchaseRandomStoreItem().Added()),
      _items(contexts.game().GetGroup(GameMatcher::StorePremiumItem())) {}

void PurchasePremiumStoreRandomItemSystem::Execute(ecs::Entities<GameEntity>) {
    const std::vector<GameEntity*> unsold = Unsold(_items, _buffer);
    if (unsold.empty()) return;
    GameEntity& item = Draw(unsold);
    // With a total of 3, the first two draws of an item raise its count to 1 and 2; the third
    // finds 2 + 1 >= 3 and unlocks it, leaving the stored count at 2.
    const int openParts = item.storePremiumItemOpenParts().value;
    // At or past the total (a config that now asks for fewer parts) the item is done too.
    if (openParts + 1 >= item.storePremiumItemTotalParts().value) {
        Unlock(item);
    } else {
        item.ReplaceStorePremiumItemOpenParts(openParts + 1);
    }
    item.systemTriggerSaveData(true);
}

SelectStoreItemSystem::SelectStoreItemSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::StoreTrySelectStoreItem().Added()),
      _simpleStoreItemsGroup(contexts.game().GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::StoreItemSelected, GameComponentsLookup::StoreSimpleItem}))),
      _premiumStoreItemsGroup(contexts.game().GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::StoreItemSelected, GameComponentsLookup::StorePremiumItem}))) {}

// Items are handled one after another, so if two of the same catalog are asked for together, the
// later one clears the earlier and stays selected.
void SelectStoreItemSystem::Execute(ecs::Entities<GameEntity> items) {
    for (GameEntity& item : items) {
        if (item.hasStoreSimpleItem()) {
            Deselect(_simpleStoreItemsGroup);
        } else if (item.hasStorePremiumItem()) {
            Deselect(_premiumStoreItemsGroup);
        } else {
            continue;
        }
        item.ReplaceStoreItemSelected(true);
        item.systemTriggerSaveData(true);
    }
}

// Both groups require StoreItemSelected, so its value can be read unchecked. Replacing the value
// keeps the component, and with it the group's membership, while the loop walks the members.
void SelectStoreItemSystem::Deselect(ecs::Group& group) {
    for (ecs::Entity* entity : group.Members()) {
        auto& other = static_cast<GameEntity&>(*entity);
        if (!other.storeItemSelected().value) continue;
        other.ReplaceStoreItemSelected(false);
        other.systemTriggerSaveData(true);
    }
}

}  // namespace Core::GameStore
