#pragma once
// A run of the real game for the benchmarks: the scene and systems that the window app runs, in
// frames of exactly 1/60 s, with a save in a folder of its own. It can buy everything there is
// by standing the player on each purchase area in turn, so that the frame benchmarks measure
// whatever the gym holds.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/entry/game_runner.h"

namespace bench {

class GymRun {
public:
    // Opens the save in `save` (made with `money` to spend on a first start) and runs the loading
    // screen and the menu until the game screen shows.
    GymRun(const std::filesystem::path& assets, const std::filesystem::path& save,
           const std::string& scene, int money);

    // One frame; returns its time in milliseconds.
    double Frame();
    void Frames(int count);

    // Buys every room, group and point, and hires whatever the hiring desks offer. Each frame's
    // time goes to `timed`. Returns how many purchases were made.
    int BuyEverything(const std::function<void(double)>& timed);
    // Rooms, groups and points not bought.
    int LeftToBuy();
    // The room the player is in, as its save records it; -1 before there is one.
    int playerRoom();
    // Stands at the hiring desk of `room` and closes the staff window it opens, as buying leaves
    // the player at the last desk it hired at.
    void VisitDesk(int room);

    // Puts the player down on the spot, as a walk there would leave it; its body follows.
    void StandAt(float x, float z);

    Core::GameRunner& game() { return *_game; }
    size_t entityCount();
    // People walking the navigation world now: clients, staff and the player.
    int walkerCount();

private:
    void Tap(const std::string& name);
    bool TryTap(const std::string& name);
    double Step(const std::vector<engine::PlatformEvent>& events);

    std::unique_ptr<Core::GameRunner> _game;
    std::function<void(double)> _timed;
};

}  // namespace bench
