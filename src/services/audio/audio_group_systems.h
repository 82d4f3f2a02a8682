#pragma once
// The audio service: 16 sound channels used in turn, 4 music channels (the main track and three
// side tracks) and one ambient channel, all made once at start. Any part of the game asks for
// sound only by making an Audio entity with a request; it never touches a channel.

#include <memory>

#include "core/configs/catalogs.h"
#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::Audio {

// Makes the channels, their sources and the listener, all when it is built: the systems built
// after it look them up in their constructors. Sound is held while the application is paused.
class InitializeSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeSystem(AudioContext& context);
    void Initialize() override {}
};

// A delayed sound becomes a new request once its time has come, so the sound listener, later
// in the frame, plays it.
class DelayCounterRequestPlaySoundSystem final : public ecs::IExecuteSystem {
public:
    explicit DelayCounterRequestPlaySoundSystem(AudioContext& context);
    void Execute() override;

private:
    ecs::Group& _delayed;
};

}  // namespace Core::Audio

namespace Core::AudioService {

class AudioGroupSystems final : public Feature {
public:
    // The config is the selected catalogs' unless one is given.
    explicit AudioGroupSystems(Contexts& contexts,
                               std::shared_ptr<const Audio::AudioConfig> config = nullptr);
};

}  // namespace Core::AudioService
