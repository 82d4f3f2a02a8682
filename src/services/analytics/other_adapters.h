#pragma once
// Three more analytics adapters, which call no outside service. No group builds the Firebase
// and Facebook systems, and nothing creates the AppMetrica adapter.

#include <string>

#include "ecs/systems.h"
#include "generated/contexts.h"
#include "services/analytics/analytics_service.h"

namespace Adapters::FirebaseAnalytics {

class IFirebaseService {
public:
    virtual ~IFirebaseService() = default;
};

// Ready at once; its events go nowhere.
class Firebase final : public IFirebaseService, public Core::Analytics::IAnalyticsService {
public:
    void Initialize(std::function<void()> complete,
                    std::function<void(const std::string& reason)> failed) override;
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    void GameLevelStart(const EventGameLevelParameters&) override {}
    void GameLevelFinish(const EventGameLevelParameters&) override {}
};

// Event texts for the log; nothing uses them.
class FirebaseAnalyticEvents {
public:
    static void GameStart(int level);
    static void GameEnd(int level);

private:
    static void DebugOut(const std::string& message);
};

}  // namespace Adapters::FirebaseAnalytics

namespace Adapters::FacebookAnalytics {

class IFacebookService {
public:
    virtual ~IFacebookService() = default;
};

// Does nothing, and never reports ready.
class Facebook final : public IFacebookService, public Core::Analytics::IAnalyticsService {
public:
    void Initialize(std::function<void()>, std::function<void(const std::string&)>) override {}
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    void GameLevelStart(const EventGameLevelParameters&) override {}
    void GameLevelFinish(const EventGameLevelParameters&) override {}
};

}  // namespace Adapters::FacebookAnalytics

namespace Adapters::AppMetricaAnalytics {

class IAppMetricaService {
public:
    virtual ~IAppMetricaService() = default;
};

// Writes each level event to the log, one "key=value" line per parameter.
class AppMetrica final : public IAppMetricaService, public Core::Analytics::IAnalyticsService {
public:
    void Initialize(std::function<void()>, std::function<void(const std::string&)>) override {}
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    void GameLevelStart(const EventGameLevelParameters& parameters) override;
    void GameLevelFinish(const EventGameLevelParameters& parameters) override;

    static std::string Lines(const EventGameLevelParameters& parameters);
};

}  // namespace Adapters::AppMetricaAnalytics

namespace Core::AnalyticsService::Firebase {

class InitializeFirebaseSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeFirebaseSystem(AnalyticContext& context);
    void Initialize() override;

private:
    AnalyticContext& _context;
};

// Does nothing when the adapter reports ready.
class InitializingFirebaseCompleteSystem final : public ecs::ReactiveSystem<AnalyticEntity> {
public:
    explicit InitializingFirebaseCompleteSystem(AnalyticContext& context)
        : ReactiveSystem(context, AnalyticMatcher::FirebaseServiceInitialized().Added()) {}

private:
    bool Filter(const AnalyticEntity&) const override { return true; }
    void Execute(ecs::Entities<AnalyticEntity>) override {}
};

}  // namespace Core::AnalyticsService::Firebase

namespace Core::AnalyticsService::Facebook {

class InitializeFacebookSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeFacebookSystem(AnalyticContext& context);
    void Initialize() override;

private:
    AnalyticContext& _context;
};

}  // namespace Core::AnalyticsService::Facebook
