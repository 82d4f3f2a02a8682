#include "core/configs/catalogs.h"

#include <typeindex>

#include "flow/levels/game_levels_config.h"

REGISTER_CONFIG_TYPE(ResourceConfig, Core::Configs::Config, ResourceConfig::kTypeName);
REGISTER_CONFIG_TYPE(AdvertisementRewardConfig, Core::Configs::Config,
                     AdvertisementRewardConfig::kTypeName);
REGISTER_CONFIG_TYPE(StoreCatalogConfig, Core::Configs::Config, StoreCatalogConfig::kTypeName);
REGISTER_CONFIG_TYPE(Core::Audio::AudioConfig, Core::Configs::Config,
                     Core::Audio::AudioConfig::kTypeName);
REGISTER_CONFIG_TYPE(Adapters::AnalyticsConfig, Core::Configs::Config,
                     Adapters::AnalyticsConfig::kTypeName);
REGISTER_CATALOG_TYPE(GameConfigsCatalog, GameConfigsCatalog::kTypeName);
REGISTER_CATALOG_TYPE(Adapters::AdaptersConfigsCatalog,
                      Adapters::AdaptersConfigsCatalog::kTypeName);

void ResourceConfig::Describe(engine::Fields& fields) {
    fields.Template("UiSimpleStoreItemPrefab", UiSimpleStoreItemPrefab);
    fields.Template("UiPremiumStoreItemPrefab", UiPremiumStoreItemPrefab);
}

void AdvertisementRewardConfig::Describe(engine::Fields& fields) {
    fields.Number("LevelCompleteMoneyReward", LevelCompleteMoneyReward);
    fields.Number("LeveleCompleteRewardMultiply", LeveleCompleteRewardMultiply);
    fields.Number("StoreMoneyReward", StoreMoneyReward);
}

void SimpleStoreItem::Describe(engine::Fields& fields) {
    fields.Text("Idkey", Idkey);
    fields.Bool("isSold", isSold);
    fields.Text("IconImage", IconImage);
    fields.Template("prefab", prefab);
}

void PremiumStoreItem::Describe(engine::Fields& fields) {
    fields.Text("Idkey", Idkey);
    fields.Bool("isSold", isSold);
    fields.Number("price", price).Min(0);
    fields.Text("IconImage", IconImage);
    fields.Template("prefab", prefab);
    fields.Number("totalParts", totalParts).Min(1);
}

void StoreCatalog::Describe(engine::Fields& fields) {
    fields.Number("catalogPrice", catalogPrice).Min(0);
    fields.Objects("items", items);
}

void PremiumCatalog::Describe(engine::Fields& fields) {
    fields.Objects("items", items);
}

void StoreCatalogConfig::Describe(engine::Fields& fields) {
    fields.Object("SimpleStoreCatalog", SimpleStoreCatalog);
    fields.Object("PremiumStoreCatalog", PremiumStoreCatalog);
}

Adapters::AdaptersConfigsCatalog::AdaptersConfigsCatalog() {
    ConfigSlot("advertisementConfig", typeid(AdvertisementConfig), advertisementConfig);
    ConfigSlot("analyticsConfig", typeid(AnalyticsConfig), analyticsConfig);
}

GameConfigsCatalog::GameConfigsCatalog() {
    ConfigSlot("advertisementRewardConfig", typeid(AdvertisementRewardConfig),
               advertisementRewardConfig);
    ConfigSlot("audioConfig", typeid(Core::Audio::AudioConfig), audioConfig);
    ConfigSlot("gameConfig", typeid(GameConfig), gameConfig);
    ConfigSlot("gameLevelsConfig", typeid(GameLevelsConfig), gameLevelsConfig);
    ConfigSlot("resourceConfig", typeid(ResourceConfig), resourceConfig);
    ConfigSlot("storeCatalogConfig", typeid(StoreCatalogConfig), storeCatalogConfig);
}
