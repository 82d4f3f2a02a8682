#pragma once
// The adapter of the ad network. It reaches no network: it reads its identifiers from its
// config and answers every request at once, during the call. Loads and shows complete, a
// rewarded show reports the reward as earned, and nothing ever fails; the banner's show, hide,
// move, size and destroy do nothing.

#include <string>

#include "services/advertisement/advertisement_service.h"

namespace Adapters::GoogleAdMob {

class GoogleAdMobService final : public Core::Advertisement::IAdvertisementService {
public:
    void Initialize(Callback complete) override;
    void CreateBannerAdOnTop(Callback complete, Callback failed) override;
    void CreateBannerAdOnBottom(Callback complete, Callback failed) override;
    void DestroyBannerAd() override;
    void BannerShow(bool isShow) override;
    void SetBannerPositionToTop() override {}
    void SetBannerPositionToBottom() override {}
    void GetBannerSize(float&, float&) override {}
    void CreateInterstitialAd(Callback complete, Callback failed) override;
    void ShowInterstitial(Callback complete) override;
    void DestroyInterstitial() override;
    void CreateRewardedAd(Callback complete, Callback failed) override;
    void ShowRewardedAd(RewardCallback complete) override;

private:
    // The adapter's private trace; it writes nothing.
    static void DebugLog(const std::string&) {}
};

}  // namespace Adapters::GoogleAdMob
