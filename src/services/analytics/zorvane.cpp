/*
 * Carries level events from the analytic context to Quillbrook. Building InitializeZorvaneSystem
 * puts the adapter into the context, and its Initialize then calls that adapter, so the two must
 * happen in that order. After that, each listener turns an event entity into a parameter set,
 * hands it to the adapter through the service interface and destroys the event.
 */
#include "services/analytics/zorvane.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "services/analytics/quillbrook.h"

namespace Adapters::ZorvaneAnalytics {

// The failure callback has no name because nothing here calls it. The completion callback runs
// before this returns, so whatever it captures need not outlive the call.
void Zorvane::Initialize(std::function<void()> complete, std::function<void(const std::string&)>) {
    if (complete) complete();
}

void Zorvane::GameLevelStart(const EventGameLevelParameters& parameters) {
    const auto* number = parameters.Find("level_number");
    // Find gives null for a missing parameter, which is reported as level 0, so the start event
    // still goes out.
    const int32_t level = number ? EventGameLevelParameters::ToInt32(*number) : 0;
    Quillbrook::OnGameStarted(fmt::format("{}", level));
}

void Zorvane::GameLevelFinish(const EventGameLevelParameters& parameters) {
    const auto* result = parameters.Find("result");
    const bool levelComplete = !result || EventGameLevelParameters::Text(*result) == "win";
    // The score is fixed at zero and no properties are passed, so the completion flag is the one
    // argument that varies.
    Quillbrook::OnGameFinished(levelComplete, 0.0f, nullptr);
}

}  // namespace Adapters::ZorvaneAnalytics

namespace Core::Analytics::Zorvane {

InitializeZorvaneSystem::InitializeZorvaneSystem(AnalyticContext& context) : _context(context) {
    _context.SetZorvaneService(std::make_shared<Adapters::ZorvaneAnalytics::Zorvane>());
}

void InitializeZorvaneSystem::Initialize() {
    _context.zorvaneService().value->Initialize(
        [] { engine::LogInfo("InitializeZorvaneSystem successful"); },
        [](const std::string& reason) {
            engine::LogInfo("InitializeZorvaneSystem failed. Reason " + reason);
        });
}

ZorvaneLevelEventListenerSystem::ZorvaneLevelEventListenerSystem(Contexts& contexts,
                                                                 const ecs::Matcher& kind,
                                                                 bool start)
    : ReactiveSystem(contexts.analytic(), kind.Added()), _contexts(contexts), _start(start) {}

void ZorvaneLevelEventListenerSystem::Execute(ecs::Entities<AnalyticEntity> events) {
    for (AnalyticEntity& event : events) {
        const Adapters::EventGameLevelParameters parameters = ParametersOf(event);
        // The service is read from the context at each event, so it has to be set by the time an
        // event arrives, not when the listener is built.
        IAnalyticsService& service = *_contexts.analytic().zorvaneService().value;
        if (_start)
            service.GameLevelStart(parameters);
        else
            service.GameLevelFinish(parameters);
        event.Destroy();
    }
}

Adapters::EventGameLevelParameters ParametersOf(const AnalyticEntity& event) {
    // The arguments go by position, so their order must match the constructor of the set. Each
    // component is read without a check that it is there, so whoever makes the event must add all
    // twelve.
    return Adapters::EventGameLevelParameters(
        event.gameLevelNumber().value, event.gameLevelName().value, event.gameLevelCount().value,
        event.gameLevelDiff().value, event.gameLevelLoop().value, event.gameLevelRandom().value,
        event.gameLevelType().value, event.gameLevelMode().value, event.gameLevelResult().value,
        event.gameLevelTime().value, event.gameLevelProgress().value,
        event.gameLevelContinueForAd().value);
}

}  // namespace Core::Analytics::Zorvane
