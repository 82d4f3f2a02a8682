#pragma once
// The config classes that stand beside GameConfig, and the two catalog classes.

#include "core/configs/config.h"
#include "core/configs/game_config.h"

// Templates of the store's item views. Nothing reads them.
class ResourceConfig final : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "ResourceConfig";
    std::string typeName() const override { return kTypeName; }
    void Describe(engine::Fields& fields) override;

    engine::TemplateRef UiSimpleStoreItemPrefab;
    engine::TemplateRef UiPremiumStoreItemPrefab;
};

// Rewards of advertisements. Nothing reads them.
class AdvertisementRewardConfig final : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "AdvertisementRewardConfig";
    std::string typeName() const override { return kTypeName; }
    void Describe(engine::Fields& fields) override;

    int LevelCompleteMoneyReward = 0;
    int LeveleCompleteRewardMultiply = 0;
    int StoreMoneyReward = 0;
};

class StoreCatalogConfig final : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "StoreCatalogConfig";
    std::string typeName() const override { return kTypeName; }
};

class GameLevelsConfig;

namespace Core::Audio {
class AudioConfig final : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "Core.Audio.AudioConfig";
    std::string typeName() const override { return kTypeName; }
};
}  // namespace Core::Audio

namespace Adapters {

// The advertisement adapter's own config class derives from this one.
class AdvertisementConfig : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "Adapters.AdvertisementConfig";
};

class AnalyticsConfig final : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "Adapters.AnalyticsConfig";
    std::string typeName() const override { return kTypeName; }
};

class AdaptersConfigsCatalog final : public Core::Configs::ConfigsCatalog {
public:
    static constexpr const char* kTypeName = "Adapters.AdaptersConfigsCatalog";
    AdaptersConfigsCatalog();
    std::string typeName() const override { return kTypeName; }

private:
    std::shared_ptr<Core::Configs::Config> advertisementConfig;
    std::shared_ptr<Core::Configs::Config> analyticsConfig;
};

}  // namespace Adapters

class GameConfigsCatalog final : public Core::Configs::ConfigsCatalog {
public:
    static constexpr const char* kTypeName = "GameConfigsCatalog";
    GameConfigsCatalog();
    std::string typeName() const override { return kTypeName; }

private:
    std::shared_ptr<Core::Configs::Config> advertisementRewardConfig;
    std::shared_ptr<Core::Configs::Config> audioConfig;
    std::shared_ptr<Core::Configs::Config> gameConfig;
    std::shared_ptr<Core::Configs::Config> gameLevelsConfig;
    std::shared_ptr<Core::Configs::Config> resourceConfig;
    std::shared_ptr<Core::Configs::Config> storeCatalogConfig;
};
