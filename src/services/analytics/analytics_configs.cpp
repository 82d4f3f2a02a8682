/*
 * Registers the two analytics config types under their type names and describes the settings of
 * the second, refusing a session timeout with a fraction.
 */
#include "services/analytics/analytics_configs.h"

#include <cmath>

#include "engine/assets/asset_error.h"

REGISTER_CONFIG_TYPE(Adapters::ZorvaneAnalytics::ZorvaneConfig, Adapters::AnalyticsConfig,
                     Adapters::ZorvaneAnalytics::ZorvaneConfig::kTypeName);
REGISTER_CONFIG_TYPE(Adapters::AppMetricaAnalytics::AppMetricaConfig, Adapters::AnalyticsConfig,
                     Adapters::AppMetricaAnalytics::AppMetricaConfig::kTypeName);

namespace Adapters::AppMetricaAnalytics {

void AppMetricaConfig::Describe(engine::Fields& fields) {
    fields.Text("apiKey", apiKey);
    fields.Bool("exceptionsReporting", exceptionsReporting);
    fields.Number("sessionTimeoutSec", sessionTimeoutSec).Min(0).Max(4294967295.0);
    // This comes after the Number call so that it tests the value which that call left in the
    // field. 10 equals its floor and passes; 10.5 has the floor 10 and throws.
    if (std::floor(sessionTimeoutSec) != sessionTimeoutSec)
        throw engine::AssetError("AppMetricaConfig.sessionTimeoutSec: a whole number of seconds");
    fields.Bool("locationTracking", locationTracking);
    fields.Bool("logs", logs);
    fields.Bool("handleFirstActivationAsUpdate", handleFirstActivationAsUpdate);
    fields.Bool("statisticsSending", statisticsSending);
}

}  // namespace Adapters::AppMetricaAnalytics
