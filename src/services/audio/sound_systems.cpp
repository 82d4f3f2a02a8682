/*
 * Plays and stops sounds on the sound channels and answers button presses with a click. The play
 * listener takes channels in turn, and the turn is kept on the listener entity, not in the system.
 * It destroys each request it handles, while requests still under a delay fail its filter and live
 * on until the delay is taken off. Channels serves the music and ambient listeners too and is
 * called from constructors, so the channel entities must be there first.
 */
#include "services/audio/sound_systems.h"

#include "engine/audio/audio_source.h"

namespace Core::Audio::Sound {

std::vector<AudioEntity*> Channels(AudioContext& context, const ecs::Matcher& kind) {
    std::vector<ecs::Entity*> entities;
    // The result is a snapshot: a channel made after this call won't be in it, and the pointers
    // hold good only while the entities live.
    context.GetGroup(kind).GetEntities(entities);
    std::vector<AudioEntity*> channels;
    for (ecs::Entity* entity : entities) channels.push_back(static_cast<AudioEntity*>(entity));
    return channels;
}

RequestPlaySoundListenerSystem::RequestPlaySoundListenerSystem(AudioContext& context)
    : ReactiveSystem(context, AudioMatcher::RequestPlaySound().Added()),
      _listener(static_cast<AudioEntity*>(
          context.GetGroup(AudioMatcher::AudioListener()).GetSingleEntity())),
      _channels(Channels(context, AudioMatcher::SoundChannel())) {}

void RequestPlaySoundListenerSystem::Execute(ecs::Entities<AudioEntity> requests) {
    for (AudioEntity& request : requests) {
        const engine::AudioClipRef clip = request.requestPlaySound().value;
        if (!clip) {
            request.Destroy();
            continue;
        }
        const int index = _listener->soundChannelIndex().value;
        // If the source is gone the sound is lost, but the turn still moves on and the request is
        // still destroyed, so one dead channel can't block the sounds after it.
        if (engine::AudioSource* source = _channels.at(size_t(index))->soundChannel().value.get()) {
            if (source->isPlaying()) source->Stop();  // the newest sound takes the oldest channel
            source->clip(clip);
            source->loop(request.isLoop());
            // Volume and pitch fall back to 1 because channels are reused; without that, a sound
            // would inherit the settings of the last one played there.
            source->volume(request.hasVolume() ? request.volume().value : 1.0f);
            source->pitch(request.hasPitch() ? request.pitch().value : 1.0f);
            source->Play();
        }
        // With 16 channels the index runs from 0 to 15 and then returns to 0, so a sound is cut
        // off only when 16 more have been started after it.
        _listener->ReplaceSoundChannelIndex(index + 1 >= int(_channels.size()) ? 0 : index + 1);
        request.Destroy();
    }
}

RequestStopPlaySoundListenerSystem::RequestStopPlaySoundListenerSystem(AudioContext& context)
    : ReactiveSystem(context, AudioMatcher::RequestStopPlaySound().Added()),
      _channels(Channels(context, AudioMatcher::SoundChannel())) {}

void RequestStopPlaySoundListenerSystem::Execute(ecs::Entities<AudioEntity> requests) {
    // One clip can sound on several channels at once, so the search goes on after a match. A
    // delayed request for the clip is not touched and will still play later.
    for (AudioEntity& request : requests)
        for (AudioEntity* channel : _channels)
            if (engine::AudioSource* source = channel->soundChannel().value.get())
                if (source->clip() == request.requestStopPlaySound().value) source->Stop();
}

// One system watches all three buttons, so a press of any of them lands in the same run.
PlayButtonSoundReactSystem::PlayButtonSoundReactSystem(InputContext& context,
                                                       std::shared_ptr<const AudioConfig> config)
    : ReactiveSystem(context, {InputMatcher::ButtonStartGame().Added(),
                               InputMatcher::ButtonCompleteGame().Added(),
                               InputMatcher::ButtonRestartGame().Added()}),
      _config(std::move(config)) {}

void PlayButtonSoundReactSystem::Execute(ecs::Entities<InputEntity> presses) {
    // The presses are only counted and not read, so two in one frame ask for two clicks.
    for (size_t i = 0; i < presses.size(); ++i) _config->ButtonSound(0.0f);
}

SoundsGroupSystems::SoundsGroupSystems(Contexts& contexts,
                                       std::shared_ptr<const AudioConfig> config) {
    // Play stands before stop, so a clip both requested and stopped in the same frame does not go
    // on sounding.
    Add<RequestPlaySoundListenerSystem>(contexts.audio());
    Add<RequestStopPlaySoundListenerSystem>(contexts.audio());
    Add<PlayButtonSoundReactSystem>(contexts.input(), std::move(config));
}

}  // namespace Core::Audio::Sound
