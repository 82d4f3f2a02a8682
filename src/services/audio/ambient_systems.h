#pragma once
// The ambient channel: one background loop at a time. Nothing in the game asks for one yet.

#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::Audio::Ambient {

// Plays the first request of a run on the ambient channel; the others of that run are dropped.
class RequestPlayAmbientListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlayAmbientListenerSystem(AudioContext& context);

private:
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestPlayAmbient() && request.requestPlayAmbient().value;
    }
    void Execute(ecs::Entities<AudioEntity> requests) override;

    std::vector<AudioEntity*> _channels;
};

// Stops the ambient channel if it holds the request's clip.
class RequestStopPlayAmbientListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestStopPlayAmbientListenerSystem(AudioContext& context);

private:
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestStopPlayAmbient() && request.requestStopPlayAmbient().value;
    }
    void Execute(ecs::Entities<AudioEntity> requests) override;

    std::vector<AudioEntity*> _channels;
};

class AmbientGroupSystems final : public Feature {
public:
    explicit AmbientGroupSystems(Contexts& contexts);
};

}  // namespace Core::Audio::Ambient
