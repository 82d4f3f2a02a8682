// The player's look and motion as authored: its model reads, and every joint that its
// controller's clips move is a joint of the model.

#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/models/model_loader.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream file(std::string(SPOTTER_ASSETS_DIR) + "/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(PlayerModelTest, EveryJointThePlayersClipsMoveIsAJointOfItsModel) {
    const engine::Model model = engine::ParseModel(Read("models/player.json"), "models/player.json",
                                                   engine::Palette::Standard());
    std::set<std::string> clips;
    const auto controller = nlohmann::json::parse(Read("animations/player.controller.json"));
    for (const auto& layer : controller["layers"])
        for (const auto& state : layer["states"]) {
            if (state.contains("clip")) clips.insert(std::string(state["clip"]));
            if (state.contains("blend"))
                for (const auto& motion : state["blend"]) clips.insert(std::string(motion["clip"]));
        }
    EXPECT_GE(clips.size(), 6u);  // idle, walk, run, carry and the two dances
    for (const std::string& clip : clips) {
        const auto nodes = nlohmann::json::parse(Read(clip))["nodes"];
        for (const auto& [joint, keys] : nodes.items())
            EXPECT_GE(model.find(joint), 0) << clip << " moves " << joint;
    }
}

}  // namespace
