#pragma once
// Sounds: each request takes the next of the 16 sound channels in turn, cutting off whatever
// still sounds there, so choosing a channel needs no search. The start, complete and restart
// buttons click.

#include <memory>

#include "core/configs/catalogs.h"
#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::Audio::Sound {

// Plays each request that no longer waits, on the next channel, and destroys it. A request
// without a clip is destroyed without sound and without using a channel.
class RequestPlaySoundListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlaySoundListenerSystem(AudioContext& context);

private:
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestPlaySound() && !request.hasDelayPlay();
    }
    void Execute(ecs::Entities<AudioEntity> requests) override;

    AudioEntity* _listener;
    std::vector<AudioEntity*> _channels;  // in creation order
};

// Stops every sound channel that holds the request's clip.
class RequestStopPlaySoundListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestStopPlaySoundListenerSystem(AudioContext& context);

private:
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestStopPlaySound() && request.requestStopPlaySound().value;
    }
    void Execute(ecs::Entities<AudioEntity> requests) override;

    std::vector<AudioEntity*> _channels;
};

// One click per press of the start, complete or restart button.
class PlayButtonSoundReactSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    PlayButtonSoundReactSystem(InputContext& context, std::shared_ptr<const AudioConfig> config);

private:
    bool Filter(const InputEntity&) const override { return true; }
    void Execute(ecs::Entities<InputEntity> presses) override;

    std::shared_ptr<const AudioConfig> _config;
};

class SoundsGroupSystems final : public Feature {
public:
    SoundsGroupSystems(Contexts& contexts, std::shared_ptr<const AudioConfig> config);
};

// The channel entities that carry `kind`, in creation order.
std::vector<AudioEntity*> Channels(AudioContext& context, const ecs::Matcher& kind);

}  // namespace Core::Audio::Sound
