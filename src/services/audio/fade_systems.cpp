/*
 * Turns fade requests into a step and a target, then moves the channel's volume by that step each
 * frame. The FadeVolume component links the two systems: one writes it, the other uses it up. The
 * volume component holds the progress between frames, and the audio source is only written to.
 */
#include "services/audio/fade_systems.h"

#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace Core::Audio {

FadeVolumeSystem::FadeVolumeSystem(AudioContext& context)
    : _fades(context.GetGroup(AudioMatcher::FadeVolume())) {}

void FadeVolumeSystem::Execute() {
    for (ecs::Entity* entity : _fades.Members()) {
        auto& channel = static_cast<AudioEntity&>(*entity);
        const float step = channel.fadeVolume().step;
        const float target = channel.fadeVolume().value;
        float volume = channel.volume().value + step;
        const float sign = step >= 0.0f ? 1.0f : -1.0f;
        // The sign lets one test serve both directions. Going from 1.0 to 0.2 by -0.3 gives 0.7,
        // 0.4 and 0.1; at 0.1 the difference of -0.1 times -1 is positive, so the fade ends and
        // the volume is set to 0.2, not left at 0.1.
        if ((volume - target) * sign >= 0.0f) {
            channel.RemoveFadeVolume();
            volume = target;
        }
        // Only music channels pass the volume on to their source; for others just the component
        // changes.
        if (channel.hasMusicChannel())
            if (engine::AudioSource* source = channel.musicChannel().value.get())
                source->volume(volume);
        channel.ReplaceVolume(volume);
    }
}

void RequestFadeVolumeSystem::Execute(ecs::Entities<AudioEntity> channels) {
    const float frame = Platform::Time().deltaTime();
    for (AudioEntity& channel : channels) {
        const float fadeTime = channel.requestFadeVolume().fadeTime;
        const float target = channel.requestFadeVolume().value;
        float step = target - channel.volume().value;
        // From 1.0 to 0.4 in 0.5 seconds, with a frame of 0.02, the step is -0.6 * 0.02 / 0.5 =
        // -0.024, or about 25 frames. A fade time of zero skips the division and keeps the whole
        // distance as one step.
        if (fadeTime != 0.0f) step = step * frame / fadeTime;
        channel.ReplaceFadeVolume(step, target);
        channel.RemoveRequestFadeVolume();
    }
}

}  // namespace Core::Audio
