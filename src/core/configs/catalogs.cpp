/*
 * Registers the config and catalog classes by type name, ties their members to authored keys and
 * limits, and turns audio settings into clips and play requests. Describe methods bind plain
 * values, while the catalog constructors bind slots that hold whole configs. On the audio side a
 * tune path becomes a clip on first use and is cached; ButtonSound passes through CreateSound,
 * which only puts a request entity in the shared audio context and plays nothing itself.
 */
#include "core/configs/catalogs.h"

#include <algorithm>
#include <typeindex>

#include "core/configs/configs_catalogs_manager.h"
#include "core/platform/services.h"
#include "engine/assets/assets.h"
#include "engine/audio/tune.h"
#include "engine/time/clock.h"
#include "flow/levels/game_levels_config.h"
#include "generated/contexts.h"

REGISTER_CONFIG_TYPE(ResourceConfig, Core::Configs::Config, ResourceConfig::kTypeName);
REGISTER_CONFIG_TYPE(AdvertisementRewardConfig, Core::Configs::Config,
                     AdvertisementRewardConfig::kTypeName);
REGISTER_CONFIG_TYPE(StoreCatalogConfig, Core::Configs::Config, StoreCatalogConfig::kTypeName);
REGISTER_CONFIG_TYPE(Core::Audio::AudioConfig, Core::Configs::Config,
                     Core::Audio::AudioConfig::kTypeName);
REGISTER_CONFIG_TYPE(Adapters::AnalyticsConfig, Core::Configs::Config,
                     Adapters::AnalyticsConfig::kTypeName);
// The ad network's config class is abstract: it is registered only so that its subclasses count
// as its kind in a catalog's field; an asset of the class itself is refused.
[[maybe_unused]] static const bool advertisementConfigRegistered = [] {
    // The factory's return type is written out because its body only throws; left to deduction it
    // would be void and would not fit a factory of configs.
    Core::Configs::RegisterConfigType(
        {Adapters::AdvertisementConfig::kTypeName,
         std::type_index(typeid(Adapters::AdvertisementConfig)),
         std::type_index(typeid(Core::Configs::Config)),
         []() -> std::shared_ptr<Core::Configs::Config> {
             throw Core::Configs::ConfigError(
                 "Adapters.AdvertisementConfig is abstract: name an ad network's config");
         }});
    // The value only gives the static something to be initialised with, which is what makes the
    // registration run.
    return true;
}();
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
    // Saves know an item by its place in this list, so the order is part of the save format: a new
    // item put at the front would turn the owned item 2 into a different one, as the old item 2
    // moves to 3.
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
    // The members are plain Config pointers, so the typeid given here is what says which class a
    // slot expects.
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

namespace Core::Audio {

engine::AudioClipRef ClipAsset::clip() const {
    // Leaves the cache alone, so going back to the earlier path finds its clip still there.
    if (path.empty()) return nullptr;
    // The path is public and may change after a load. If "a.json" was rendered and path is now
    // "b.json", the names differ and the new tune is loaded; otherwise the same clip is shared by
    // every call.
    if (!_clip || _renderedFrom != path) {
        _clip = engine::LoadTune(Platform::Assets(), path);
        // Set only once LoadTune has returned. If it throws, the old clip and old name stay
        // paired, and the next call tries the new path again.
        _renderedFrom = path;
    }
    return _clip;
}

void AudioConfig::SoundClip::Describe(engine::Fields& fields) {
    // Only the path is authored; the clip itself is made later by ClipAsset::clip().
    fields.Text("clip", clip.path);
    fields.Number("volume", volume).Min(0).Max(10);
    // The lower limit keeps pitch above 0, whereas volume may be 0.
    fields.Number("pitch", pitch).Min(0.01).Max(10);
    fields.Bool("loop", loop);
}

void AudioConfig::Describe(engine::Fields& fields) {
    fields.Object("buttonSound", buttonSound);
    fields.Text("mainThemeMusic", mainThemeMusic.path);
    fields.Number("fadeInTime", fadeInTime).Min(0);
    fields.Number("fadeInVolume", fadeInVolume).Min(0).Max(10);
    fields.Number("fadeOutTime", fadeOutTime).Min(0);
    fields.Number("fadeOutVolume", fadeOutVolume).Min(0).Max(10);
    fields.Text("winMusic", winMusic.path);
    fields.Text("failMusic", failMusic.path);
}

// Works on a const config because the clip cache is mutable. Empty paths are passed over, and an
// AssetError from a bad tune leaves the loop at once, so the clips after it stay unread.
void AudioConfig::LoadClips() const {
    // In the order they are first needed: the theme when the loading bar is full, the click at
    // the first button, a jingle at the end of a level.
    for (const ClipAsset* asset : {&mainThemeMusic, &buttonSound.clip, &winMusic, &failMusic})
        asset->clip();
}

void AudioConfig::ButtonSound(float delay) const {
    // A delay of -0.5 becomes 0, and CreateSound then adds no DelayPlay at all.
    CreateSound(buttonSound, std::max(0.0f, delay));
}

void AudioConfig::CreateSound(const SoundClip& soundClip, float delayPlay) {
    AudioEntity& request = Contexts::sharedInstance().audio().CreateEntity();
    // An empty path gives a request with a null clip. Once LoadClips has run, an unchanged path is
    // served from the cache, so no tune file is read at the moment of the click.
    request.AddRequestPlaySound(soundClip.clip.clip());
    request.AddVolume(soundClip.volume);
    request.AddPitch(soundClip.pitch);
    request.isLoop(soundClip.loop);
    // DelayPlay holds a moment on the clock, not a duration: with 12 s since start and a delay of
    // 0.5 it is 12.5.
    if (delayPlay > 0.0f) request.AddDelayPlay(Platform::Time().timeSinceStart() + delayPlay);
}

}  // namespace Core::Audio

Adapters::EventGameLevelParameters Adapters::AnalyticsConfig::GetDummyParameters() const {
    // Dummy() runs on a fresh local that is returned by value, so callers can change their set
    // without touching the config or each other.
    EventGameLevelParameters parameters;
    parameters.Dummy();
    return parameters;
}
