/*
 * Plays and stops clips on the ambient channel in answer to request entities. Both listeners look
 * the channels up once, in their constructors, so the channel entities must exist before the group
 * is built.
 */
#include "services/audio/ambient_systems.h"

#include "engine/audio/audio_source.h"
#include "services/audio/sound_systems.h"

namespace Core::Audio::Ambient {

RequestPlayAmbientListenerSystem::RequestPlayAmbientListenerSystem(AudioContext& context)
    : ReactiveSystem(context, AudioMatcher::RequestPlayAmbient().Added()),
      _channels(Sound::Channels(context, AudioMatcher::AmbientChannel())) {}

void RequestPlayAmbientListenerSystem::Execute(ecs::Entities<AudioEntity> requests) {
    // The run must hold at least one request. The filter has already dropped those without a clip,
    // so the clip needs no test here.
    const AudioEntity& request = requests[0];
    engine::AudioSource* source = _channels.at(0)->ambientChannel().value.get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->clip(request.requestPlayAmbient().value);
    // This overrides the looping the source was made with: a request that isn't marked as a loop
    // plays once.
    source->loop(request.isLoop());
    // Volume and pitch are written even when the request has none, or those of the previous
    // request would carry over.
    source->volume(request.hasVolume() ? request.volume().value : 1.0f);
    source->pitch(request.hasPitch() ? request.pitch().value : 1.0f);
    source->Play();
}

RequestStopPlayAmbientListenerSystem::RequestStopPlayAmbientListenerSystem(AudioContext& context)
    : ReactiveSystem(context, AudioMatcher::RequestStopPlayAmbient().Added()),
      _channels(Sound::Channels(context, AudioMatcher::AmbientChannel())) {}

void RequestStopPlayAmbientListenerSystem::Execute(ecs::Entities<AudioEntity> requests) {
    // A channel that has since moved on to another clip is left playing, so a late stop request
    // can't cut off its successor.
    for (AudioEntity& request : requests)
        for (AudioEntity* channel : _channels)
            if (engine::AudioSource* source = channel->ambientChannel().value.get())
                if (source->clip() == request.requestStopPlayAmbient().value) source->Stop();
}

AmbientGroupSystems::AmbientGroupSystems(Contexts& contexts) {
    // Play stands before stop, so a clip both asked for and stopped in one frame ends up silent.
    Add<RequestPlayAmbientListenerSystem>(contexts.audio());
    Add<RequestStopPlayAmbientListenerSystem>(contexts.audio());
}

}  // namespace Core::Audio::Ambient
