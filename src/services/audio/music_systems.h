#pragma once
// Music: the main theme loops on the main-track channel from the main menu on. Side tracks (the
// win and fail tunes) play once on the three side channels in turn; while one plays the main
// track fades to one level, and when it has run its length, to another.

#include <memory>

#include "core/configs/catalogs.h"
#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::Audio::Music {

// A reaction to one transition that asks for one piece of music per run.
class MusicTransitionListenerSystem : public ecs::ReactiveSystem<StateEntity> {
public:
    MusicTransitionListenerSystem(Contexts& contexts, const ecs::Matcher& transition,
                                  std::shared_ptr<const AudioConfig> config)
        : ReactiveSystem(contexts.state(), transition.Added()),
          _audio(contexts.audio()),
          _config(std::move(config)) {}

protected:
    bool Filter(const StateEntity&) const override { return true; }

    AudioContext& _audio;
    std::shared_ptr<const AudioConfig> _config;
};

// Every entry to the main menu asks for the theme; it does not restart while it plays.
class PlayMainTrackOnMainMenuListenerSystem final : public MusicTransitionListenerSystem {
public:
    PlayMainTrackOnMainMenuListenerSystem(Contexts& contexts,
                                          std::shared_ptr<const AudioConfig> config)
        : MusicTransitionListenerSystem(contexts, StateMatcher::MainMenu(), std::move(config)) {}

private:
    void Execute(ecs::Entities<StateEntity>) override;
};

class PlayMusicWinListenerSystem final : public MusicTransitionListenerSystem {
public:
    PlayMusicWinListenerSystem(Contexts& contexts, std::shared_ptr<const AudioConfig> config)
        : MusicTransitionListenerSystem(contexts, StateMatcher::Victory(), std::move(config)) {}

private:
    void Execute(ecs::Entities<StateEntity>) override;
};

class PlayMusicFailListenerSystem final : public MusicTransitionListenerSystem {
public:
    PlayMusicFailListenerSystem(Contexts& contexts, std::shared_ptr<const AudioConfig> config)
        : MusicTransitionListenerSystem(contexts, StateMatcher::Defeat(), std::move(config)) {}

private:
    void Execute(ecs::Entities<StateEntity>) override;
};

// Counts each side track down by the frame time; when one has run out the main track fades
// back.
class SideTrackClipLengthSystem final : public ecs::IExecuteSystem {
public:
    SideTrackClipLengthSystem(AudioContext& context, std::shared_ptr<const AudioConfig> config);
    void Execute() override;

private:
    ecs::Group& _playing;
    AudioEntity* _mainTrack;
    std::shared_ptr<const AudioConfig> _config;
};

// Plays the main track, unless it already plays that clip. Of several requests in one frame the
// last one counts.
class RequestPlayMainTrackMusicListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    explicit RequestPlayMainTrackMusicListenerSystem(AudioContext& context);

private:
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestPlayMainTrackMusic();
    }
    void Execute(ecs::Entities<AudioEntity> requests) override;

    AudioEntity* _mainTrack;
};

// Plays each side track on the next side channel, once, and fades the main track down.
class RequestPlaySideTrackMusicListenerSystem final : public ecs::ReactiveSystem<AudioEntity> {
public:
    RequestPlaySideTrackMusicListenerSystem(AudioContext& context,
                                            std::shared_ptr<const AudioConfig> config);

private:
    bool Filter(const AudioEntity& request) const override {
        return request.hasRequestPlaySideTrackMusic();
    }
    void Execute(ecs::Entities<AudioEntity> requests) override;

    AudioEntity* _listener;
    AudioEntity* _mainTrack;
    std::vector<AudioEntity*> _sideTracks;  // channels 1, 2 and 3
    std::shared_ptr<const AudioConfig> _config;
};

class MusicGroupSystems final : public Feature {
public:
    MusicGroupSystems(Contexts& contexts, const std::shared_ptr<const AudioConfig>& config);
};

}  // namespace Core::Audio::Music
