#pragma once
// One run of the game: the engine services, the scene with its entry object, and the step of a
// frame. The desktop app and the scripted driver both run the game through this, so they play
// the same game; only the app draws into a window.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/platform_event.h"

namespace engine {
class Assets;
class Clock;
class Input;
class NavigationWorld;
class PhysicsWorld;
class Preferences;
class Random;
class Scene;
class WorldBindings;
struct DrawList;
struct WorldDrawList;
namespace ui {
class UiInput;
}
}  // namespace engine

class Contexts;

namespace Core {

class GameCore;

struct RunOptions {
    std::filesystem::path assets;  // the assets folder
    std::filesystem::path save;    // the save folder; empty for a save kept in memory only
    uint64_t seed = 1;
    glm::ivec2 size{540, 960};  // drawable pixels
    std::string scene = "scenes/main.json";
};

class GameRunner {
public:
    // Opens the save, loads the scene and creates the entry object. Throws with one clear line
    // on a bad asset, a save that another game uses, or a save folder that can't be made.
    explicit GameRunner(const RunOptions& options);
    // Ends the run as a closing window does: pending saves are written first.
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // One frame that follows `seconds` of real time, with what the platform reported since the
    // last one.
    void Frame(double seconds, const std::vector<engine::PlatformEvent>& events);
    void BuildDrawList(engine::DrawList& drawList);
    // The world seen by the scene's camera; false when the scene has no active camera, and then
    // there is no world to draw.
    bool BuildWorldDrawList(engine::WorldDrawList& worldDrawList);
    // The same world, kept by the scene from frame to frame (engine::KeptWorldDrawList): only
    // what changed since the last call is read again. Null when there is no world to draw; valid
    // until the next frame.
    engine::WorldDrawList* WorldToDraw();

    glm::ivec2 size() const { return _size; }
    bool quitRequested() const;
    bool paused() const { return _paused; }
    // Which screen is open: "none", "loading", "menu", "game", "victory", "defeat" or "store".
    std::string screen() const;
    // What the store said when it opened, for the log ("" for a save in memory).
    const std::string& saveReport() const { return _saveReport; }

    engine::Scene& scene() { return *_scene; }
    engine::Input& input() { return *_input; }
    engine::Clock& clock() { return *_clock; }
    engine::Preferences& preferences() { return *_preferences; }
    Contexts& contexts();

private:
    void Handle(const engine::PlatformEvent& event);

    std::unique_ptr<engine::Clock> _clock;
    std::unique_ptr<engine::Random> _random;
    std::unique_ptr<engine::Input> _input;
    std::unique_ptr<engine::ui::UiInput> _uiInput;
    std::unique_ptr<engine::Preferences> _preferences;
    std::unique_ptr<engine::Assets> _assets;
    std::unique_ptr<engine::PhysicsWorld> _physics;
    std::unique_ptr<engine::NavigationWorld> _navigation;
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<engine::WorldBindings> _worlds;
    struct Installed;
    std::unique_ptr<Installed> _installed;
    GameCore* _gameCore = nullptr;
    glm::ivec2 _size;
    bool _quitRequested = false;
    bool _paused = false;
    bool _started = false;
    std::string _saveReport;
};

}  // namespace Core
