/*
 * Writes tune files and an audio config to a temporary folder, loads the config through an asset
 * store of its own and gives tests access to the channels the audio systems make. The constructor
 * prepares files, services and config but starts no systems, so Build has to run before a channel
 * is asked for. Time then moves through Step, and the accessors look their entities up anew on
 * each call.
 */
#pragma once
// The audio group on a silent output, with small tunes of its own: a click, a looping theme,
// and win and fail tunes of known length.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/configs/catalogs.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "services/audio/audio_group_systems.h"
#include "support/game_fixture.h"

class AudioFixture : public GameFixture {
protected:
    // The process id in the folder's name keeps test processes running side by side from deleting
    // each other's files.
    AudioFixture()
        : _folder(std::filesystem::temp_directory_path() /
                  ("spotter_audio_test_" + std::to_string(getpid()))) {
        engine::AudioOutput::Close();
        std::filesystem::create_directories(_folder);
        const char* instrument = R"("instruments": [{"name": "a", "release": 0.1}])";
        Write("click.json",
              std::string(R"({"type": "Tune", "sampleRate": 8000, )") + instrument +
                  R"(, "tracks": [{"instrument": "a", "step": 0.1, "pattern": "x"}]})");
        Write("theme.json", std::string(R"({"type": "Tune", "sampleRate": 8000, "loop": true,
                                "beats": 4, )") +
                                instrument +
                                R"(, "tracks": [{"instrument": "a", "pattern": "C4 E4 G4 E4"}]})");
        // At 60 beats a minute: one second of note and a tenth of release.
        Write("win.json", std::string(R"({"type": "Tune", "sampleRate": 8000, "tempo": 60, )") +
                              instrument +
                              R"(, "tracks": [{"instrument": "a", "pattern": "C5"}]})");
        // The rest after the note makes this tune a beat longer than the win tune, so it is still
        // sounding when the other has ended.
        Write("fail.json", std::string(R"({"type": "Tune", "sampleRate": 8000, "tempo": 60, )") +
                               instrument +
                               R"(, "tracks": [{"instrument": "a", "pattern": "A3 ."}]})");
        Write("audio_config.json", R"({"type": "Core.Audio.AudioConfig",
            "buttonSound": {"clip": "click.json", "volume": 0.5},
            "mainThemeMusic": "theme.json", "fadeInTime": 2, "fadeInVolume": 0.2,
            "fadeOutTime": 1, "fadeOutVolume": 1, "winMusic": "win.json", "failMusic": "fail.json"})");
        // The store made here replaces the one in services, and the services are installed again
        // with it.
        _tuneAssets = std::make_unique<engine::Assets>(_folder);
        services.assets = _tuneAssets.get();
        Platform::InstallServices(&services);
        config = std::make_shared<Core::Audio::AudioConfig>();
        _tuneAssets->ReadObject("audio_config.json", *config);
        contexts().state().isStaticAppState(true);
    }
    // Systems and scene are taken down while the tune store still exists: members are destroyed
    // only after this body has run.
    ~AudioFixture() override {
        systems.reset();
        scene.Clear();
        std::filesystem::remove_all(_folder);
    }

    void Build() {
        systems->Add<Core::AudioService::AudioGroupSystems>(contexts(), config);
        systems->Initialize();
    }

    // One frame as the game runs it: the systems, their clean-up, then the scene's behaviours
    // (the sources keep their time there).
    void Step(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        systems->Execute();
        systems->Cleanup();
        scene.Update(float(seconds));
    }

    AudioContext& audio() { return contexts().audio(); }
    // Lists the entities of a group in the group's own order. The cast holds because the group
    // comes from the audio context.
    std::vector<AudioEntity*> Channels(const ecs::Matcher& kind) {
        std::vector<ecs::Entity*> entities;
        audio().GetGroup(kind).GetEntities(entities);
        std::vector<AudioEntity*> channels;
        for (ecs::Entity* entity : entities) channels.push_back(static_cast<AudioEntity*>(entity));
        return channels;
    }
    // The index is a place in the group, which the tests take as the channel's number; at() throws
    // if it is past the end.
    engine::AudioSource& SoundSource(int index) {
        return *Channels(AudioMatcher::SoundChannel()).at(size_t(index))->soundChannel().value;
    }
    AudioEntity& MainTrack() { return *Channels(AudioMatcher::MainTrackMusic()).at(0); }
    engine::AudioSource& MainSource() { return *MainTrack().musicChannel().value; }
    // Side channels count from 1, as the listener's index does, so channel 2 is the group's entry
    // 1.
    engine::AudioSource& SideSource(int channel) {
        return *Channels(AudioMatcher::SideTrackMusic())
                    .at(size_t(channel - 1))
                    ->musicChannel()
                    .value;
    }
    AudioEntity& Listener() { return *Channels(AudioMatcher::AudioListener()).at(0); }

    std::shared_ptr<Core::Audio::AudioConfig> config;

private:
    // The stream is a temporary, so the file is written out and closed when the statement ends,
    // ready to be read.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_folder / name) << text;
    }

    std::filesystem::path _folder;
    std::unique_ptr<engine::Assets> _tuneAssets;
};
