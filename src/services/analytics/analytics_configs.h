/*
 * Declares two analytics config types, one with nothing but its type name and one with settings.
 * Describe binds the settings to private fields, and the getters hand them out read-only.
 */
#pragma once
// The configs of two analytics adapters. Nothing reads their values.

#include <cstdint>
#include <string>

#include "core/configs/catalogs.h"

namespace Adapters::ZorvaneAnalytics {

class ZorvaneConfig final : public AnalyticsConfig {
public:
    // The registration and typeName both use this constant, so the two names cannot drift apart.
    static constexpr const char* kTypeName = "Adapters.ZorvaneAnalytics.ZorvaneConfig";
    std::string typeName() const override { return kTypeName; }
};

}  // namespace Adapters::ZorvaneAnalytics

namespace Adapters::AppMetricaAnalytics {

class AppMetricaConfig final : public AnalyticsConfig {
public:
    static constexpr const char* kTypeName = "Adapters.AppMetricaAnalytics.AppMetricaConfig";
    std::string typeName() const override { return kTypeName; }
    void Describe(engine::Fields& fields) override;

    // The reference leads into the config and is valid only as long as the config lives.
    const std::string& ApiKey() const { return apiKey; }
    bool ExceptionsReporting() const { return exceptionsReporting; }
    // The cast loses nothing for a described value, because Describe demands a whole number within
    // the range of uint32_t.
    uint32_t SessionTimeoutSec() const { return uint32_t(sessionTimeoutSec); }
    bool LocationTracking() const { return locationTracking; }
    bool Logs() const { return logs; }
    bool HandleFirstActivationAsUpdate() const { return handleFirstActivationAsUpdate; }
    bool StatisticsSending() const { return statisticsSending; }

private:
    std::string apiKey;  // no key of any service is built in
    bool exceptionsReporting = true;
    double sessionTimeoutSec = 10;  // whole seconds, 0 to 4294967295
    bool locationTracking = true;
    bool logs = true;
    bool handleFirstActivationAsUpdate = false;
    bool statisticsSending = true;
};

}  // namespace Adapters::AppMetricaAnalytics
