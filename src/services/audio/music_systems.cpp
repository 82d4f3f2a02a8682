/*
 * Turns game state transitions into music requests and plays those requests on the music channels.
 * The transition listeners only create request entities, which the two play listeners pick up.
 * Starting a side track leaves its length on the channel, where SideTrackClipLengthSystem counts
 * it down. Both the start and the end of a side track put a fade request on the main track's
 * entity, and the fade systems carry it out. The channels are looked up in constructors, so they
 * must exist before this group is built.
 */
#include "services/audio/music_systems.h"

#include "core/platform/services.h"
#include "engine/audio/audio_source.h"
#include "engine/time/clock.h"
#include "services/audio/sound_systems.h"

namespace Core::Audio::Music {

namespace {

AudioEntity* MainTrack(AudioContext& context) {
    // Relies on exactly one music channel carrying the main mark. Callers keep the pointer as a
    // member, so that entity has to live as long as they do.
    return static_cast<AudioEntity*>(
        context
            .GetGroup(AudioMatcher::AllOf(
                {AudioComponentsLookup::MusicChannel, AudioComponentsLookup::MainTrackMusic}))
            .GetSingleEntity());
}

}  // namespace

void PlayMainTrackOnMainMenuListenerSystem::Execute(ecs::Entities<StateEntity>) {
    // One request is made however many state entities arrive in the run. The loop mark matters,
    // because the main track takes its looping from the request.
    AudioEntity& request = _audio.CreateEntity();
    request.isLoop(true);
    request.AddVolume(1.0f);
    request.AddRequestPlayMainTrackMusic(_config->MainThemeMusic());
}

void PlayMusicWinListenerSystem::Execute(ecs::Entities<StateEntity>) {
    // No volume or loop mark is needed: the side track listener falls back to full volume and
    // plays its clips once.
    _audio.CreateEntity().AddRequestPlaySideTrackMusic(_config->WinMusic());
}

void PlayMusicFailListenerSystem::Execute(ecs::Entities<StateEntity>) {
    _audio.CreateEntity().AddRequestPlaySideTrackMusic(_config->FailMusic());
}

SideTrackClipLengthSystem::SideTrackClipLengthSystem(AudioContext& context,
                                                     std::shared_ptr<const AudioConfig> config)
    : _playing(context.GetGroup(AudioMatcher::ClipLength())),
      _mainTrack(MainTrack(context)),
      _config(std::move(config)) {}

void SideTrackClipLengthSystem::Execute() {
    const float frame = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _playing.Members()) {
        auto& channel = static_cast<AudioEntity&>(*entity);
        // The component holds the seconds left, not the full length: a tune of 2.0 seconds at 0.5
        // a frame reads 1.5, 1.0, 0.5 and ends on the fourth frame.
        const float left = channel.clipLength().value - frame;
        if (left <= 0.0f) {
            // A later request of the same frame takes the place of an earlier one.
            _mainTrack->ReplaceRequestFadeVolume(_config->FadeOutTime(), _config->FadeOutVolume());
            // Taking the component off drops the channel from the countdown, so the fade is asked
            // for once per tune. If it stayed, a fresh fade would start every frame.
            channel.RemoveClipLength();
        } else {
            channel.ReplaceClipLength(left);
        }
    }
}

RequestPlayMainTrackMusicListenerSystem::RequestPlayMainTrackMusicListenerSystem(
    AudioContext& context)
    : ReactiveSystem(context, AudioMatcher::RequestPlayMainTrackMusic().Added()),
      _mainTrack(MainTrack(context)) {}

void RequestPlayMainTrackMusicListenerSystem::Execute(ecs::Entities<AudioEntity> requests) {
    const AudioEntity& request = requests[requests.size() - 1];
    engine::AudioSource* source = _mainTrack->musicChannel().value.get();
    if (!source) return;
    const engine::AudioClipRef clip = request.requestPlayMainTrackMusic().value;
    // This returns before loop and volume are set, so a repeated request for the clip being played
    // changes neither.
    if (source->isPlaying() && source->clip() == clip) return;  // it goes on, not from the start
    if (source->isPlaying()) source->Stop();
    source->clip(clip);
    source->loop(request.isLoop());
    source->volume(request.hasVolume() ? request.volume().value : 1.0f);
    source->Play();
}

RequestPlaySideTrackMusicListenerSystem::RequestPlaySideTrackMusicListenerSystem(
    AudioContext& context, std::shared_ptr<const AudioConfig> config)
    : ReactiveSystem(context, AudioMatcher::RequestPlaySideTrackMusic().Added()),
      _listener(static_cast<AudioEntity*>(
          context.GetGroup(AudioMatcher::AudioListener()).GetSingleEntity())),
      _mainTrack(MainTrack(context)),
      _sideTracks(
          Sound::Channels(context, AudioMatcher::AllOf({AudioComponentsLookup::MusicChannel,
                                                        AudioComponentsLookup::SideTrackMusic}))),
      _config(std::move(config)) {}

void RequestPlaySideTrackMusicListenerSystem::Execute(ecs::Entities<AudioEntity> requests) {
    for (AudioEntity& request : requests) {
        const int index = _listener->sideMusicChannelIndex().value;
        // The index counts from 1 and the vector from 0, so index 3 means element 2. The
        // bounds-checked access throws if the index ever leaves that range.
        AudioEntity& channel = *_sideTracks.at(size_t(index - 1));
        engine::AudioSource* source = channel.musicChannel().value.get();
        if (!source) continue;
        // Stopping comes before the clip test, so a request without a clip still silences the
        // channel whose turn it is.
        if (source->isPlaying()) source->Stop();
        const engine::AudioClipRef clip = request.requestPlaySideTrackMusic().value;
        if (!clip) continue;  // the channel stays stopped; its turn is not used up
        source->clip(clip);
        source->loop(false);
        source->volume(request.hasVolume() ? request.volume().value : 1.0f);
        source->Play();
        // Starts the countdown, replacing whatever was left from a tune this one has just cut off.
        channel.ReplaceClipLength(clip->length());
        // With three side tracks the turn goes 1, 2, 3 and back to 1.
        _listener->ReplaceSideMusicChannelIndex(index + 1 > int(_sideTracks.size()) ? 1
                                                                                    : index + 1);
        // The fade-in pair of the config belongs to the side track coming in and the fade-out pair
        // to its end, yet both act on the main track's volume. Fade requests are taken earlier in
        // the frame than this runs, so this one is taken in the next frame.
        _mainTrack->ReplaceRequestFadeVolume(_config->FadeInTime(), _config->FadeInVolume());
    }
}

MusicGroupSystems::MusicGroupSystems(Contexts& contexts,
                                     const std::shared_ptr<const AudioConfig>& config) {
    // The transition listeners come first, so the requests they make can be played in the same
    // frame by the play listeners below.
    Add<PlayMainTrackOnMainMenuListenerSystem>(contexts, config);
    Add<PlayMusicWinListenerSystem>(contexts, config);
    Add<PlayMusicFailListenerSystem>(contexts, config);
    // Counting down before new side tracks start means a tune doesn't lose the frame in which it
    // begins. It also lets the fade of a new tune replace that of one ending in the same frame.
    Add<SideTrackClipLengthSystem>(contexts.audio(), config);
    Add<RequestPlayMainTrackMusicListenerSystem>(contexts.audio());
    Add<RequestPlaySideTrackMusicListenerSystem>(contexts.audio(), config);
}

}  // namespace Core::Audio::Music
