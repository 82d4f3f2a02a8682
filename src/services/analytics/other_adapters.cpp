/*
 * Implements adapters that answer locally or write to the log, and the two systems that start the
 * Firebase and Facebook ones. Each system's constructor puts its service into the analytic
 * context, and its Initialize later fetches the service from there, so construction has to come
 * first.
 */
#include "services/analytics/other_adapters.h"

#include <fmt/format.h>

#include "core/debug/dbg.h"
#include "engine/log/log.h"

namespace Adapters::FirebaseAnalytics {

// Success is reported before the call returns, and the failure callback is ignored.
void Firebase::Initialize(std::function<void()> complete, std::function<void(const std::string&)>) {
    if (complete) complete();
}

void FirebaseAnalyticEvents::GameStart(int level) {
    DebugOut(fmt::format("Event [{}] Parameter {}=[{}]", "Game_Start", "Game_Level", level));
}

void FirebaseAnalyticEvents::GameEnd(int level) {
    DebugOut(fmt::format("Event [{}] Parameter {}=[{}]", "Game_End", "Game_Level", level));
}

void FirebaseAnalyticEvents::DebugOut(const std::string& message) {
    engine::LogInfo("<color=orange>FirebaseAnalyticEvents." + message + "</color>");
}

}  // namespace Adapters::FirebaseAnalytics

namespace Adapters::AppMetricaAnalytics {

std::string AppMetrica::Lines(const EventGameLevelParameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters.Parameters) {
        const std::string line = key + "=" + EventGameLevelParameters::Text(value);
        // A line has at least its equals sign, so an empty text can only mean the first line;
        // breaks therefore stand between lines and not at either end. An empty parameter list
        // gives an empty text.
        text = text.empty() ? line : text + "\n" + line;
    }
    return text;
}

void AppMetrica::GameLevelStart(const EventGameLevelParameters& parameters) {
    engine::LogInfo(Lines(parameters));
}

void AppMetrica::GameLevelFinish(const EventGameLevelParameters& parameters) {
    engine::LogInfo(Lines(parameters));
}

}  // namespace Adapters::AppMetricaAnalytics

namespace Core::AnalyticsService::Firebase {

InitializeFirebaseSystem::InitializeFirebaseSystem(AnalyticContext& context) : _context(context) {
    _context.SetFirebaseService(std::make_shared<Adapters::FirebaseAnalytics::Firebase>());
}

void InitializeFirebaseSystem::Initialize() {
    // The first callback uses this system through its captured pointer. Firebase runs it within
    // the call and keeps no copy; an adapter that answered later would need the system to outlive
    // the answer.
    _context.firebaseService().value->Initialize(
        [this] { _context.firebaseServiceEntity()->isFirebaseServiceInitialized(true); },
        [](const std::string&) { Dbg::LogWarning("Firebase service initialized failed!"); });
}

}  // namespace Core::AnalyticsService::Firebase

namespace Core::AnalyticsService::Facebook {

InitializeFacebookSystem::InitializeFacebookSystem(AnalyticContext& context) : _context(context) {
    _context.SetFacebookService(std::make_shared<Adapters::FacebookAnalytics::Facebook>());
}

void InitializeFacebookSystem::Initialize() {
    // Facebook's Initialize has an empty body, so neither callback runs with this adapter.
    _context.facebookService().value->Initialize(
        [] {},
        [](const std::string& reason) {
            engine::LogInfo("InitializeFacebookSystem failed. Reason: " + reason);
        });
}

}  // namespace Core::AnalyticsService::Facebook
