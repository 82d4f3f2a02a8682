/*
 * Describes the ad config's fields under their data keys and decides between the authored
 * identifiers and the samples. UsesSamples is the single test behind both getters, so the
 * identifiers and the test devices switch together.
 */
#include "services/advertisement/google_ad_mob_config.h"

REGISTER_CONFIG_TYPE(Adapters::GoogleAdMob::GoogleAdMobConfig, Adapters::AdvertisementConfig,
                     Adapters::GoogleAdMob::GoogleAdMobConfig::kTypeName);

namespace Adapters::GoogleAdMob {

void IdentifiersSet::Describe(engine::Fields& fields) {
    fields.Text("banner", banner);
    fields.Text("interstitial", interstitial);
    fields.Text("rewarded", rewarded);
}

void GoogleAdMobConfig::Describe(engine::Fields& fields) {
    fields.Object("androidIdentifiersSet", androidIdentifiersSet);
    fields.Object("iOSIdentifiersSet", iOSIdentifiersSet);
    fields.Bool("useTestIdentifiersInstead", useTestIdentifiersInstead);
}

IdentifiersSet GoogleAdMobConfig::AndroidIdentifiersSetTest() {
    return IdentifiersSet("spotter-sample-banner-android", "spotter-sample-interstitial-android",
                          "spotter-sample-rewarded-android");
}

IdentifiersSet GoogleAdMobConfig::IOSIdentifiersSetTest() {
    return IdentifiersSet("spotter-sample-banner-ios", "spotter-sample-interstitial-ios",
                          "spotter-sample-rewarded-ios");
}

// The authored set counts only as a whole: with a banner and an interstitial given but the
// rewarded text left empty, all three samples are used, not just the one for the gap.
bool GoogleAdMobConfig::UsesSamples() const {
    return !androidIdentifiersSet.IsFilled() || useTestIdentifiersInstead;
}

std::optional<IdentifiersSet> GoogleAdMobConfig::GetIdentifiersSet() const {
    // Both paths return a set, so the optional is never empty here.
    if (UsesSamples()) return AndroidIdentifiersSetTest();
    return androidIdentifiersSet;
}

std::optional<std::vector<std::string>> GoogleAdMobConfig::GetTestDeviceIdentifier() const {
    if (UsesSamples()) return _testDeviceIdentifiersAndroid;
    return std::nullopt;
}

}  // namespace Adapters::GoogleAdMob
