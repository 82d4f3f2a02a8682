/*
 * Gives each test new contexts, an empty list of systems and a service table that points at the
 * fixture's own clock, input, preferences and scene. Construction publishes the contexts and the
 * table globally; a test then adds its systems, initializes them and drives them with Frame. Since
 * the code under test reaches all this through globals, only one such fixture can be in use at a
 * time.
 */
#pragma once
// A fresh set of contexts and engine services for tests that build systems by hand.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "core/platform/services.h"
#include "ecs/systems.h"
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "generated/contexts.h"

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        engine::ResetLog();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        services = {&clock, &random, &input, &preferences, &scene, &assets};
        Platform::InstallServices(&services);
    }
    ~GameFixture() override {
        // Systems and scene objects are destroyed while the services and contexts are still
        // installed, so nothing they reach on the way out is gone yet.
        systems.reset();
        scene.Clear();
        Platform::InstallServices(nullptr);
        Contexts::sharedInstance(nullptr);
        engine::ResetLog();
    }

    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameContext& game() { return contexts().game(); }

    // One frame: time moves on, then the execute step and the clean-up step.
    void Frame(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        systems->Execute();
        systems->Cleanup();
    }

    engine::Clock clock;
    engine::Random random{1};
    engine::Input input;
    engine::MemoryPreferences preferences;
    engine::Scene scene;
    engine::Assets assets{std::filesystem::temp_directory_path()};
    Platform::EngineServices services;
    std::unique_ptr<ecs::Systems> systems = std::make_unique<ecs::Systems>();
};
