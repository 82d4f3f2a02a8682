#pragma once
// Volume fades of the music channels. A fade moves the volume by a fixed step every frame; the
// step is worked out once, from the frame time of the frame in which the fade is taken, so the
// fade lasts its time only while frames keep that length.

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::Audio {

// Moves each running fade one step, ending it exactly at its target once it reaches or passes it.
class FadeVolumeSystem final : public ecs::IExecuteSystem {
public:
    explicit FadeVolumeSystem(AudioContext& context);
    void Execute() override;

private:
    ecs::Group& _fades;
};

// Starts a fade that was asked for, from the channel's volume now; it replaces any running one.
class RequestFadeVolumeSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestFadeVolumeSystem(AudioContext& context)
        : ReactiveSystem(context, AudioMatcher::RequestFadeVolume().Added()) {}

private:
    bool Filter(const AudioEntity& channel) const override {
        return channel.hasRequestFadeVolume() && channel.hasVolume();
    }
    void Execute(ecs::Entities<AudioEntity> channels) override;
};

}  // namespace Core::Audio
