/*
 * Answers ad requests with callbacks made inside the call, and keeps no state between calls.
 * Initialize finds the config, takes the identifiers and test devices from it and then completes;
 * the create and show methods do not check that it ran. The failure callbacks are left unnamed
 * because no path calls them.
 */
#include "services/advertisement/google_ad_mob_service.h"

#include <fmt/format.h>

#include "core/configs/configs_catalogs_manager.h"
#include "engine/log/log.h"
#include "services/advertisement/google_ad_mob_config.h"

namespace Adapters::GoogleAdMob {

void GoogleAdMobService::Initialize(Callback complete) {
    const auto config = Core::Configs::ConfigsCatalogsManager::GetConfig<GoogleAdMobConfig>();
    // Completion is reported only once a config and its identifiers are found; both early returns
    // leave the callback uncalled.
    if (!config) return;
    const auto identifiers = config->GetIdentifiersSet();
    if (!identifiers) {
        engine::LogInfo("GoogleAdMobService() No configure data available on this platform");
        return;
    }
    const auto devices = config->GetTestDeviceIdentifier();
    // The text is empty both when there is no device list, as with authored identifiers, and when
    // the list has no entries; the message then says none. Only the first device is named.
    const std::string device = devices && !devices->empty() ? devices->front() : "";
    DebugLog(
        fmt::format("GoogleAdMobService.Initialize banner={} interstitial={} rewarded={} "
                    "testDevice={}",
                    identifiers->banner, identifiers->interstitial, identifiers->rewarded,
                    device.empty() ? "none" : device));
    if (complete) complete();
}

void GoogleAdMobService::CreateBannerAdOnTop(Callback complete, Callback) {
    DebugLog("GoogleAdMobService.CreateBannerAdOnTop");
    if (complete) complete();
}

void GoogleAdMobService::CreateBannerAdOnBottom(Callback complete, Callback) {
    DebugLog("GoogleAdMobService.CreateBannerAdOnBottom");
    if (complete) complete();
}

void GoogleAdMobService::DestroyBannerAd() {
    DebugLog("GoogleAdMobService.DestroyBannerAd");
}

void GoogleAdMobService::BannerShow(bool) {}

void GoogleAdMobService::CreateInterstitialAd(Callback complete, Callback) {
    DebugLog("GoogleAdMobService.CreateInterstitialAd");
    if (complete) complete();
}

void GoogleAdMobService::ShowInterstitial(Callback complete) {
    DebugLog("GoogleAdMobService.ShowInterstitial");
    if (complete) complete();
}

void GoogleAdMobService::DestroyInterstitial() {
    DebugLog("GoogleAdMobService.DestroyInterstitial");
}

void GoogleAdMobService::CreateRewardedAd(Callback complete, Callback) {
    DebugLog("GoogleAdMobService.CreateRewardedAd");
    if (complete) complete();
}

void GoogleAdMobService::ShowRewardedAd(RewardCallback complete) {
    DebugLog("GoogleAdMobService.ShowRewardedAd");
    // The reward arrives before this method returns, so the caller's state must be ready when it
    // asks for the show.
    if (complete) complete(true);
}

}  // namespace Adapters::GoogleAdMob
