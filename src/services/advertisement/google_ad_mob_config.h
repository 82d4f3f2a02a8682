#pragma once
// The ad network's config: the ad-unit identifiers of each platform, and the sample
// identifiers to use while the real ones are not filled in.

#include <optional>
#include <string>
#include <vector>

#include "core/configs/catalogs.h"

namespace Adapters::GoogleAdMob {

// The ad-unit identifiers of the three kinds of ad.
struct IdentifiersSet final : engine::Describable {
    IdentifiersSet() = default;
    IdentifiersSet(std::string bannerId, std::string interstitialId, std::string rewardedId)
        : banner(std::move(bannerId)),
          interstitial(std::move(interstitialId)),
          rewarded(std::move(rewardedId)) {}

    // None of the three is empty.
    bool IsFilled() const { return !banner.empty() && !interstitial.empty() && !rewarded.empty(); }
    void Describe(engine::Fields& fields) override;

    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

class GoogleAdMobConfig final : public AdvertisementConfig {
public:
    static constexpr const char* kTypeName = "Adapters.GoogleAdMob.GoogleAdMobConfig";
    std::string typeName() const override { return kTypeName; }
    void Describe(engine::Fields& fields) override;

    // The samples: inert settings of our own that name no real ad unit.
    static IdentifiersSet AndroidIdentifiersSetTest();
    static IdentifiersSet IOSIdentifiersSetTest();

    // The set to use. One rule serves every platform: the sample set while the authored set is
    // not filled or the samples are asked for, else the authored set.
    std::optional<IdentifiersSet> GetIdentifiersSet() const;
    // The test devices, named only while the samples are in use.
    std::optional<std::vector<std::string>> GetTestDeviceIdentifier() const;

    IdentifiersSet androidIdentifiersSet;
    IdentifiersSet iOSIdentifiersSet;
    bool useTestIdentifiersInstead = false;

private:
    bool UsesSamples() const;

    std::vector<std::string> _testDeviceIdentifiersAndroid{"spotter-sample-device-android"};
    std::vector<std::string> _testDeviceIdentifiersIOS{"spotter-sample-device-ios"};
};

}  // namespace Adapters::GoogleAdMob
