#pragma once
// The publisher's adapter, the only analytics adapter in use: level start and finish events go
// on to the publisher's kit. Its initialise system and two listener systems stand in the
// analytics group.

#include "ecs/systems.h"
#include "generated/contexts.h"
#include "services/analytics/analytics_service.h"

namespace Adapters::ZorvaneAnalytics {

class IZorvaneService {
public:
    virtual ~IZorvaneService() = default;
};

class Zorvane final : public IZorvaneService, public Core::Analytics::IAnalyticsService {
public:
    // Ready at once.
    void Initialize(std::function<void()> complete,
                    std::function<void(const std::string& reason)> failed) override;
    void ApplicationOnFocus(bool) override {}
    void ApplicationOnPause(bool) override {}
    // The level number, as decimal digits (0 when the set has none).
    void GameLevelStart(const EventGameLevelParameters& parameters) override;
    // Complete when the result is exactly "win", or when the set has no result.
    void GameLevelFinish(const EventGameLevelParameters& parameters) override;
};

}  // namespace Adapters::ZorvaneAnalytics

namespace Core::Analytics::Zorvane {

class InitializeZorvaneSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeZorvaneSystem(AnalyticContext& context);
    void Initialize() override;

private:
    AnalyticContext& _context;
};

// Passes each level event of its kind to the adapter and destroys it.
class ZorvaneLevelEventListenerSystem : public ecs::ReactiveSystem<AnalyticEntity> {
public:
    ZorvaneLevelEventListenerSystem(Contexts& contexts, const ecs::Matcher& kind, bool start);

private:
    bool Filter(const AnalyticEntity&) const override { return true; }
    void Execute(ecs::Entities<AnalyticEntity> events) override;

    Contexts& _contexts;
    bool _start;
};

class ZorvaneGameLevelStartEventListenerSystem final : public ZorvaneLevelEventListenerSystem {
public:
    explicit ZorvaneGameLevelStartEventListenerSystem(Contexts& contexts)
        : ZorvaneLevelEventListenerSystem(contexts, AnalyticMatcher::GameLevelStart(), true) {}
};

class ZorvaneGameLevelFinishEventListenerSystem final : public ZorvaneLevelEventListenerSystem {
public:
    explicit ZorvaneGameLevelFinishEventListenerSystem(Contexts& contexts)
        : ZorvaneLevelEventListenerSystem(contexts, AnalyticMatcher::GameLevelFinish(), false) {}
};

// The twelve parameters of a level-event entity, as a set.
Adapters::EventGameLevelParameters ParametersOf(const AnalyticEntity& event);

}  // namespace Core::Analytics::Zorvane
