#pragma once
// Watches a driven game between frames for what a player would see as plainly wrong: the player
// outside the building or in a room not bought, anyone inside a wall or a piece of equipment,
// two people inside each other, someone floating, or someone gliding in a standing pose.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "drive/driver.h"

namespace engine {
class StaticCollider;
}

namespace game_test {

// Distance from a point to a placed box's or circle's outline on the ground; negative inside.
float Clearance(const engine::StaticCollider& collider, glm::vec2 point);

class GymWatch {
public:
    // Looks at every `every`-th frame the driver runs.
    GymWatch(Drive::Driver& driver, int every = 6);

    // What went wrong so far, one line each with the game time, at most `kKept` of them.
    const std::vector<std::string>& faults() const { return _faults; }
    // Looks made, and people seen across them.
    int looks() const { return _looks; }
    int peopleSeen() const { return _peopleSeen; }

    // How far the player's centre is from the nearest placed collider's outline (negative inside).
    float PlayerClearance();

    static constexpr size_t kKept = 12;

private:
    struct Person;
    struct Rect {
        glm::vec2 min, max;
        bool Contains(glm::vec2 point) const {
            return point.x > min.x && point.x < max.x && point.y > min.y && point.y < max.y;
        }
    };
    struct Seen {
        glm::vec2 at{0.0f};
        double time = 0.0;
        double slidingSince = -1.0;  // game seconds, or -1 while not sliding
    };

    void Look();
    void Fault(const std::string& what);
    std::vector<Person> People();
    // Room floors as their walls enclose them, by room index.
    std::vector<Rect> Rooms();

    Drive::Driver& _driver;
    int _every;
    int _frame = 0;
    int _looks = 0;
    int _peopleSeen = 0;
    std::vector<std::string> _faults;
    std::map<int, Seen> _seen;  // by the person's scene object's hash code
    std::map<std::pair<int, int>, double> _overlapSince;  // game seconds, by pair of hash codes
};

}  // namespace game_test
