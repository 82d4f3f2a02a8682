#pragma once
// The world as the driver reports it: what can be bought and where one stands to buy it, the
// hiring desks, and how much is left to buy.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Contexts;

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
// Working assistants.
int Assistants(Contexts& contexts);
// Rooms, groups, points, assistant tiers and upgrade levels not yet bought.
int LeftToBuy(Contexts& contexts);
// The texts of the world's labels that are shown: prices over purchase areas.
std::vector<std::string> LabelTexts(engine::Scene& scene);

}  // namespace Drive
