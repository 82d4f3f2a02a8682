#include "core/entry/game_runner.h"

#include <algorithm>
#include <stdexcept>

#include "core/configs/configs_catalogs_manager.h"
#include "core/entry/game_core.h"
#include "core/platform/services.h"
#include "core/views/scene_helpers.h"
#include "devtools/console.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/bindings/world_bindings.h"
#include "engine/bindings/world_draw.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_draw.h"
#include "flow/screens/screens.h"
#include "generated/contexts.h"

namespace Core {

struct GameRunner::Installed {
    Platform::EngineServices services;
};

namespace {

// Of each frame, for rendering tunes.
constexpr double kTuneRenderingSeconds = 0.003;

// Process-wide state goes back to the start, so that a run begins as a fresh process would.
void ResetProcessState() {
    Contexts::sharedInstance(nullptr);
    Configs::ConfigsCatalogsManager::Reset();
    Ui::UIScreen::Reset();
    Game::SpawnStack::Reset();
    GameCore::AppFocus.Clear();
    GameCore::AppPause.Clear();
    DeveloperConsole::Console::Reset();
}

}  // namespace

GameRunner::GameRunner(const RunOptions& options)
    : _clock(std::make_unique<engine::Clock>()),
      _random(std::make_unique<engine::Random>(options.seed)),
      _input(std::make_unique<engine::Input>()),
      _uiInput(std::make_unique<engine::ui::UiInput>()),
      _installed(std::make_unique<Installed>()),
      _size(options.size) {
    ResetProcessState();
    if (options.save.empty()) {
        _preferences = std::make_unique<engine::MemoryPreferences>();
    } else {
        auto store = engine::SqlitePreferences::Open(options.save);
        // The store has logged each line of its report already.
        _saveReport = store->openReport();
        _preferences = std::move(store);
    }
    _assets = std::make_unique<engine::Assets>(options.assets);
    _physics = std::make_unique<engine::PhysicsWorld>();
    _navigation = std::make_unique<engine::NavigationWorld>();
    _scene = std::make_unique<engine::Scene>();
    _worlds = std::make_unique<engine::WorldBindings>(*_scene, *_assets, *_physics, *_navigation);
    _installed->services = {_clock.get(), _random.get(), _input.get(),   _preferences.get(),
                            _scene.get(), _assets.get(), _physics.get(), _navigation.get()};
    Platform::InstallServices(&_installed->services);
    _scene->Load(*_assets, options.scene);
    // The loaded scene stands in the worlds before its first frame, its floors baked.
    _worlds->Sync();
    _navigation->BakeTiles(-1);
    engine::ui::Layout(*_scene, glm::vec2(_size));
    _gameCore = _scene->FindObjectOfType<GameCore>();
    if (!_gameCore)
        throw std::runtime_error(_assets->FileName(options.scene) + ": no object has a GameCore");
}

GameRunner::~GameRunner() {
    if (_gameCore) _gameCore->OnApplicationQuit();
    _scene->Clear();
    Platform::InstallServices(nullptr);
    ResetProcessState();
}

bool GameRunner::quitRequested() const {
    return _quitRequested || Platform::QuitRequested();
}

Contexts& GameRunner::contexts() {
    return Contexts::sharedInstance();
}

void GameRunner::Handle(const engine::PlatformEvent& event) {
    using Kind = engine::PlatformEvent::Kind;
    switch (event.kind) {
        case Kind::FocusGained:
            _gameCore->OnApplicationFocus(true);
            break;
        case Kind::FocusLost:
            _gameCore->OnApplicationFocus(false);
            break;
        case Kind::Paused:
            _paused = true;
            _gameCore->OnApplicationPause(true);
            break;
        case Kind::Resumed:
            _paused = false;
            _gameCore->OnApplicationPause(false);
            break;
        case Kind::Resized:
            _size = glm::ivec2(event.size);
            break;
        case Kind::Quit:
            _quitRequested = true;
            break;
        default:
            break;
    }
}

void GameRunner::Frame(double seconds, const std::vector<engine::PlatformEvent>& events) {
    _input->BeginFrame();
    for (const engine::PlatformEvent& event : events) {
        _input->Handle(event);
        Handle(event);
    }
    _clock->Advance(seconds);
    if (!_paused) {
        // Presses of on-screen buttons come before the frame's step, which answers them; they
        // are hit-tested against the layout that the player saw.
        _uiInput->Process(*_scene, *_input);
        _scene->Update(_clock->deltaTime());
        // Physics and navigation step after the behaviours' Update; trigger events come then.
        _worlds->Step(_clock->deltaTime());
        _scene->EndFrame();
        engine::ui::Layout(*_scene, glm::vec2(_size));
    }
    // A frame's writes commit as one.
    _preferences->Commit();
    // Then a few milliseconds of the tunes still to be rendered, so that start-up does not wait
    // for them; one that plays before its turn is rendered when it starts.
    engine::AudioClip::RenderPending(kTuneRenderingSeconds);
}

void GameRunner::BuildDrawList(engine::DrawList& drawList) {
    engine::ui::Layout(*_scene, glm::vec2(_size));
    engine::ui::BuildDrawList(*_scene, drawList);
}

namespace {

// Prices and bubbles are authored in pixels of a window 960 pixels tall, and grow with the
// window's height as the screens do, which scale by height.
float LabelScale(glm::ivec2 size) {
    constexpr float kLabelReferenceHeight = 960.0f;
    return float(std::max(size.y, 1)) / kLabelReferenceHeight;
}

}  // namespace

bool GameRunner::BuildWorldDrawList(engine::WorldDrawList& worldDrawList) {
    const bool world = engine::BuildWorldDrawList(*_scene, worldDrawList);
    worldDrawList.labelScale = LabelScale(_size);
    return world;
}

engine::WorldDrawList* GameRunner::WorldToDraw() {
    engine::WorldDrawList* world = engine::KeptWorldDrawList(*_scene);
    if (world) world->labelScale = LabelScale(_size);
    return world;
}

std::string GameRunner::screen() const {
    const Ui::UIScreen* open = Ui::UIScreen::current();
    if (!open) return "none";
    if (dynamic_cast<const Ui::UILoadingScreen*>(open)) return "loading";
    if (dynamic_cast<const Ui::UiMainMenuScreen*>(open)) return "menu";
    if (dynamic_cast<const Ui::UiGameScreen*>(open)) return "game";
    if (dynamic_cast<const Ui::UiVictoryScreen*>(open)) return "victory";
    if (dynamic_cast<const Ui::UiDefeatScreen*>(open)) return "defeat";
    return "store";
}

}  // namespace Core
