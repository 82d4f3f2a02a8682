#pragma once
// The scripted driver: runs the real game without a window in frames of exactly 1/60 s, acts
// only as a player can (touches and keys), and answers every command with one line of JSON.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/entry/game_runner.h"

namespace engine {
class OffscreenContext;
class ImmediatePass;
class Renderer;
}  // namespace engine

namespace Drive {

class ServedWorkouts;
class Autoplayer;
class DriverHands;

class Driver {
public:
    explicit Driver(const Core::RunOptions& options);
    ~Driver();

    // Runs one command line; throws std::runtime_error with the reason when it fails.
    void Run(const std::string& line);
    // What the game looks like now.
    nlohmann::ordered_json State();
    // The game being driven, for checks that look into its world between frames.
    Core::GameRunner& game() { return *_game; }
    // Called after every frame the driver runs, touches and walks included.
    void AfterEachFrame(std::function<void()> watcher) { _afterFrame = std::move(watcher); }

private:
    void Frames(int count);
    void Step(const std::vector<engine::PlatformEvent>& events);
    void Finger(engine::PlatformEvent::Kind kind, glm::vec2 position);
    void Tap(const std::string& name);
    void Key(const std::string& name);
    void Type(const std::string& text);
    void Shot(const std::string& file);
    // Steers the joystick along a path until the player stands within `near` metres of the
    // goal; false, with the finger lifted, when `giveUp` seconds of game time pass first, or
    // when `stall` seconds (if above 0) pass without the player getting anywhere.
    bool Walk(glm::vec2 goal, float near, double giveUp, double stall);
    void Play(double seconds);
    friend class DriverHands;

    Core::RunOptions _options;
    std::unique_ptr<Core::GameRunner> _game;
    std::unique_ptr<ServedWorkouts> _served;
    // One autoplayer for the whole run: a script that plays in short steps plays one game, with
    // what it knows of its hands and of the desks kept from one step to the next.
    std::unique_ptr<DriverHands> _hands;
    std::unique_ptr<Autoplayer> _autoplayer;
    std::function<void()> _afterFrame;
    std::unique_ptr<engine::OffscreenContext> _gl;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::ImmediatePass> _immediate;  // after the renderer: same context
    glm::vec2 _finger{0.0f};
    bool _fingerDown = false;
    int _draws = 0;
};

}  // namespace Drive
