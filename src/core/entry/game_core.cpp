#include "core/entry/game_core.h"

#include <fmt/format.h>

#include "core/configs/configs_catalogs_manager.h"
#include "core/entry/game_core_systems.h"
#include "core/platform/services.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/behaviour_registry.h"

ENGINE_REGISTER_BEHAVIOUR(Core::GameCore, "GameCore")

namespace Core {

GameCore::GameCore() = default;
GameCore::~GameCore() = default;

void GameCore::Awake() {
    Configs::ConfigsCatalogsManager::LoadCatalogs();
    Platform::TargetFrameRate(60);
    _contexts = &Contexts::sharedInstance();
    _gameCoreSystems = std::make_unique<GameCoreSystems>(*_contexts);
}

void GameCore::Start() {
    _gameCoreSystems->Initialize();
}

void GameCore::Update(float) {
    // An error leaves the step where it was raised: the rest of that step is skipped for this
    // frame. It is logged (the log holds back repeats) and the next frame runs. The clean-up
    // still runs, so that one-frame signals do not linger and raise the same error again.
    try {
        _gameCoreSystems->Execute();
    } catch (const std::exception& error) {
        engine::LogError(fmt::format("A frame's systems stopped: {}", error.what()));
    }
    try {
        _gameCoreSystems->Cleanup();
    } catch (const std::exception& error) {
        engine::LogError(fmt::format("A frame's clean-up stopped: {}", error.what()));
    }
}

void GameCore::OnDestroy() {
    if (_gameCoreSystems) _gameCoreSystems->TearDown();
}

void GameCore::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) WritePendingSaves();
    if (AppFocus.hasSubscriber()) AppFocus.Raise(hasFocus);
}

void GameCore::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) WritePendingSaves();
    if (AppPause.hasSubscriber()) AppPause.Raise(pauseStatus);
}

void GameCore::OnApplicationQuit() {
    WritePendingSaves();
}

void GameCore::WritePendingSaves() {
    if (!_gameCoreSystems) return;
    try {
        _gameCoreSystems->WritePendingSaves();
    } catch (const std::exception& error) {
        engine::LogError(fmt::format("Saving on the way out failed: {}", error.what()));
    }
    Platform::Preferences().Commit();
}

}  // namespace Core
