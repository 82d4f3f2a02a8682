#pragma once
// The one ad network behind the advertisement service. Callbacks come on the main thread,
// during the call or later; a load ends in exactly one of its two callbacks.

#include <functional>

namespace Core::Advertisement {

class IAdvertisementService {
public:
    using Callback = std::function<void()>;
    using RewardCallback = std::function<void(bool rewarded)>;

    virtual ~IAdvertisementService() = default;

    virtual void Initialize(Callback complete) = 0;
    virtual void CreateBannerAdOnTop(Callback complete, Callback failed) = 0;
    virtual void CreateBannerAdOnBottom(Callback complete, Callback failed) = 0;
    virtual void DestroyBannerAd() = 0;
    virtual void BannerShow(bool isShow) = 0;
    virtual void SetBannerPositionToTop() = 0;
    virtual void SetBannerPositionToBottom() = 0;
    // Writes the banner's width and height, in pixels.
    virtual void GetBannerSize(float& w, float& h) = 0;
    virtual void CreateInterstitialAd(Callback complete, Callback failed) = 0;
    // `complete` once the ad has closed.
    virtual void ShowInterstitial(Callback complete) = 0;
    virtual void DestroyInterstitial() = 0;
    virtual void CreateRewardedAd(Callback complete, Callback failed) = 0;
    // `complete(true)` when the reward was earned, `complete(false)` when not.
    virtual void ShowRewardedAd(RewardCallback complete) = 0;
};

}  // namespace Core::Advertisement
