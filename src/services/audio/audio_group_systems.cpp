/*
 * Puts the audio feature together and makes what it runs on. The constructor of InitializeSystem
 * creates the listener entity and the channel entities, and the constructors of the later systems
 * find them through the context's groups. From then on the systems work together only through
 * components on those entities and on request entities. The order in which AudioGroupSystems adds
 * its systems therefore settles both whether a lookup succeeds and in which frame a request is
 * served.
 */
#include "services/audio/audio_group_systems.h"

#include "core/configs/configs_catalogs_manager.h"
#include "core/entry/game_core.h"
#include "core/platform/services.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "generated/audio_cleanup_systems.h"
#include "services/audio/ambient_systems.h"
#include "services/audio/fade_systems.h"
#include "services/audio/music_systems.h"
#include "services/audio/sound_systems.h"

namespace Core::Audio {

namespace {

// A source that waits to be told what to play.
engine::AudioSource& AddSource(engine::SceneObject& object, bool loop) {
    // Each call adds one more source to the same object, so the channels of a kind share one scene
    // object and differ only by their source.
    engine::AudioSource& source = object.AddBehaviour<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop(loop);
    return source;
}

}  // namespace

InitializeSystem::InitializeSystem(AudioContext& context) {
    engine::Scene& scene = Platform::Scene();
    engine::SceneObject& root = scene.Create(AudioConfig::AudioListenerObjectName);
    root.AddBehaviour<engine::AudioListener>();
    AudioEntity& listener = context.CreateEntity();
    listener.AddAudioListener(engine::ObjectRef(root));
    // The listener entity also keeps whose turn it is. The sound index counts from 0 and is used
    // as it stands, while the side music index counts from 1 and has one taken off at lookup, so
    // the two starting values both mean the first channel.
    listener.AddSoundChannelIndex(0);
    listener.AddSideMusicChannelIndex(1);

    engine::SceneObject& sounds = scene.Create(AudioConfig::SoundChannelsObjectName, &root);
    for (int i = 0; i < AudioConfig::SoundChannelsCount; ++i) {
        AudioEntity& channel = context.CreateEntity();
        channel.AddSoundChannel(engine::AudioSourceRef(AddSource(sounds, false)));
        channel.AddVolume(1.0f);
        channel.AddPitch(1.0f);
    }

    engine::SceneObject& music = scene.Create(AudioConfig::MusicChannelsObjectName, &root);
    for (int i = 0; i < AudioConfig::MusicChannelsCount; ++i) {
        AudioEntity& channel = context.CreateEntity();
        channel.AddMusicChannel(engine::AudioSourceRef(AddSource(music, false)));
        // Fades start from this component, and a fade request on a channel without it is filtered
        // out.
        channel.AddVolume(1.0f);
        channel.AddPitch(1.0f);
        // Just one channel may carry the main mark, since the music systems fetch it as a single
        // entity. The remaining ones form the side tracks.
        if (i == 0)
            channel.isMainTrackMusic(true);
        else
            channel.isSideTrackMusic(true);
    }

    engine::SceneObject& ambient = scene.Create(AudioConfig::AmbientChannelObjectName, &root);
    for (int i = 0; i < AudioConfig::AmbientChannelsCount; ++i) {
        AudioEntity& channel = context.CreateEntity();
        // Looping is only the starting state here, as each ambient request sets it anew.
        channel.AddAmbientChannel(engine::AudioSourceRef(AddSource(ambient, true)));
        channel.AddVolume(1.0f);
        channel.AddPitch(1.0f);
    }

    // A run starts heard; pausing the application holds every sound until it resumes. The
    // handler keeps nothing, so it is safe for as long as it stays subscribed.
    engine::AudioOutput::Current().Pause(false);
    GameCore::AppPause.Subscribe([](bool pause) { engine::AudioOutput::Current().Pause(pause); });
}

DelayCounterRequestPlaySoundSystem::DelayCounterRequestPlaySoundSystem(AudioContext& context)
    : _delayed(context.GetGroup(AudioMatcher::AllOf(
          {AudioComponentsLookup::RequestPlaySound, AudioComponentsLookup::DelayPlay}))) {}

void DelayCounterRequestPlaySoundSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _delayed.Members()) {
        auto& request = static_cast<AudioEntity&>(*entity);
        // The delay is a moment on the clock since start, not a length of time: a value of 12.5
        // still waits at 12.4 and is let through at 12.5 or later.
        if (request.delayPlay().value > now) continue;
        // The sound listener turns away a request that still carries a delay, so this must be gone
        // before it runs.
        request.RemoveDelayPlay();
        const engine::AudioClipRef clip = request.requestPlaySound().value;
        // Putting the same clip back counts as adding the component, which is what wakes the sound
        // listener; taking the delay off alone would not. The clip is held in a local because the
        // component it came from is being replaced.
        request.ReplaceRequestPlaySound(clip);
    }
}

}  // namespace Core::Audio

namespace Core::AudioService {

AudioGroupSystems::AudioGroupSystems(Contexts& contexts,
                                     std::shared_ptr<const Audio::AudioConfig> config) {
    // A config passed in wins, and the catalogs are not asked at all then.
    if (!config) config = Configs::ConfigsCatalogsManager::GetConfig<Audio::AudioConfig>();
    // Every tune is read now, so a bad one stops start-up; the frames render them from here on.
    config->LoadClips();
    // Must stay first, as the listeners below keep pointers to the channels made here.
    Add<Audio::InitializeSystem>(contexts.audio());
    // Running fades move before new ones are taken, so a fade makes its first step in the frame
    // after it is taken.
    Add<Audio::FadeVolumeSystem>(contexts.audio());
    Add<Audio::RequestFadeVolumeSystem>(contexts.audio());
    // Stands before the sounds group, so a sound whose delay has run out is played in the same
    // frame.
    Add<Audio::DelayCounterRequestPlaySoundSystem>(contexts.audio());
    Add<Audio::Music::MusicGroupSystems>(contexts, config);
    Add<Audio::Sound::SoundsGroupSystems>(contexts, config);
    Add<Audio::Ambient::AmbientGroupSystems>(contexts);
    Add<AudioCleanupSystems>(contexts);
}

}  // namespace Core::AudioService
