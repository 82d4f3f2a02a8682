#pragma once
// The world as the driver reports it: what can be bought and where one stands to buy it, the
// hiring desks, how much is left to buy, the clients and the workouts they have finished.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Contexts;

namespace ecs {
class Collector;
}

namespace engine {
class Scene;
}

namespace Drive {

// Every room, group and service point under its save key, with its kind, saved state, price
// still to pay and the centre of its purchase area (or of its object, once that area is gone).
nlohmann::ordered_json Targets(Contexts& contexts);
// Every hiring desk: its room and the centre of the area where one stands at it.
nlohmann::ordered_json Desks(Contexts& contexts);
// Every item box: its room, the kind of item it hands out and where one stands to take them.
nlohmann::ordered_json Boxes(Contexts& contexts);
// Every client waiting for its item: its room, the kind of item it asks for and where it is.
nlohmann::ordered_json Requests(Contexts& contexts);
// Money resting on pile slots, one entry per service point: its room, the wads and their middle.
nlohmann::ordered_json Piles(Contexts& contexts);
// Working assistants.
int Assistants(Contexts& contexts);
// Rooms, groups, points, assistant tiers and upgrade levels not yet bought.
int LeftToBuy(Contexts& contexts);
// Clients in the world, whatever they are doing.
int ClientCount(Contexts& contexts);

// Counts the workouts finished in this run, by kind: a client that sets off has finished.
// Count after every frame, while the clients that set off in it are still there.
class ServedWorkouts {
public:
    explicit ServedWorkouts(Contexts& contexts);
    ~ServedWorkouts();
    void Count();
    // {"treadmill": n, "cycle": n, "barbell": n, "pool": n, "golf": n}
    nlohmann::ordered_json Report() const;

private:
    std::unique_ptr<ecs::Collector> _leaving;
    std::array<int, 5> _served{};
};

// The texts of the world's labels that are shown: prices over purchase areas, request bubbles
// and the money labels over the characters.
std::vector<std::string> LabelTexts(engine::Scene& scene);

// What the open developer console shows, without colour tags: its output lines, the typed line
// and the completions. None while it is closed or when the scene has no console.
std::vector<std::string> ConsoleTexts();

}  // namespace Drive
