#pragma once
// The config classes that stand beside GameConfig, and the two catalog classes.

#include <string>
#include <vector>

#include "core/configs/config.h"
#include "core/configs/game_config.h"
#include "engine/audio/audio_clip.h"
#include "services/analytics/analytics_service.h"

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

// One collectible of the simple catalog. An item is known in saves by its place in the catalog,
// not by Idkey.
class SimpleStoreItem final : public engine::Describable {
public:
    void Describe(engine::Fields& fields) override;

    std::string Idkey;           // nothing reads it
    bool isSold = false;         // starts owned, and chosen, on the first run
    std::string IconImage;       // a glyph of the icon font; nothing reads it
    engine::TemplateRef prefab;  // nothing reads it
};

// One collectible of the premium catalog, opened part by part.
class PremiumStoreItem final : public engine::Describable {
public:
    void Describe(engine::Fields& fields) override;

    std::string Idkey;
    bool isSold = false;
    int price = 0;  // nothing reads it
    std::string IconImage;
    engine::TemplateRef prefab;
    int totalParts = 1;  // parts to open before the item is owned; at least 1
};

class StoreCatalog final : public engine::Describable {
public:
    void Describe(engine::Fields& fields) override;

    int catalogPrice = 0;  // money for one random unlock; reaches a save on its first run only
    std::vector<SimpleStoreItem> items;
};

class PremiumCatalog final : public engine::Describable {
public:
    void Describe(engine::Fields& fields) override;

    std::vector<PremiumStoreItem> items;
};

// The store's two catalogs. Nothing in them changes at run time.
class StoreCatalogConfig final : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "StoreCatalogConfig";
    std::string typeName() const override { return kTypeName; }
    void Describe(engine::Fields& fields) override;

    StoreCatalog SimpleStoreCatalog;
    PremiumCatalog PremiumStoreCatalog;
};

class GameLevelsConfig;

namespace Core::Audio {

// A clip named by the tune file it is rendered from ("audio/main_theme.json"); empty for none.
// Read when first asked for, and rendered from then on (see engine::LoadTune).
class ClipAsset {
public:
    std::string path;
    // Throws AssetError for a bad tune file.
    engine::AudioClipRef clip() const;

private:
    mutable engine::AudioClipRef _clip;
    mutable std::string _renderedFrom;
};

// The clips of the game's music and sounds, and how the main track fades around a side track.
class AudioConfig final : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "Core.Audio.AudioConfig";
    static constexpr const char* AudioListenerObjectName = "[AudioChannels]";
    static constexpr const char* SoundChannelsObjectName = "-sounds";
    static constexpr const char* MusicChannelsObjectName = "-music";
    static constexpr const char* AmbientChannelObjectName = "-ambient";
    static constexpr int SoundChannelsCount = 16;
    static constexpr int MusicChannelsCount = 4;
    static constexpr int AmbientChannelsCount = 1;

    // One sound as authored.
    struct SoundClip final : engine::Describable {
        ClipAsset clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        void Describe(engine::Fields& fields) override;
    };

    std::string typeName() const override { return kTypeName; }
    void Describe(engine::Fields& fields) override;

    // Plays the button click after `delay` seconds; a negative delay counts as none.
    void ButtonSound(float delay) const;

    engine::AudioClipRef MainThemeMusic() const { return mainThemeMusic.clip(); }
    float FadeInTime() const { return fadeInTime; }
    float FadeInVolume() const { return fadeInVolume; }
    float FadeOutTime() const { return fadeOutTime; }
    float FadeOutVolume() const { return fadeOutVolume; }
    engine::AudioClipRef WinMusic() const { return winMusic.clip(); }
    engine::AudioClipRef FailMusic() const { return failMusic.clip(); }

    // Reads every tune now, so that a bad one stops start-up; their samples are rendered a
    // slice a frame from then on, in the order they are first needed (see AudioClip).
    void LoadClips() const;

private:
    static void CreateSound(const SoundClip& soundClip, float delayPlay);

    SoundClip buttonSound;
    ClipAsset mainThemeMusic;
    float fadeInTime = 0.0f;
    float fadeInVolume = 0.0f;
    float fadeOutTime = 0.0f;
    float fadeOutVolume = 0.0f;
    ClipAsset winMusic;
    ClipAsset failMusic;
};

}  // namespace Core::Audio

namespace Adapters {

// The advertisement adapter's own config class derives from this one.
class AdvertisementConfig : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "Adapters.AdvertisementConfig";
};

// The base of the analytics adapters' configs.
class AnalyticsConfig : public Core::Configs::Config {
public:
    using EventGameLevelParameters = Adapters::EventGameLevelParameters;
    static constexpr const char* kTypeName = "Adapters.AnalyticsConfig";
    std::string typeName() const override { return kTypeName; }

    // A new default parameter set.
    EventGameLevelParameters GetDummyParameters() const;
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
