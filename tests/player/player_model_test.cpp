// The player's model file: it reads, and has the joints that its animations turn.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/models/model_loader.h"

namespace {

TEST(PlayerModelTest, ThePlayersModelReadsAndHasItsJoints) {
    std::ifstream file(std::string(SPOTTER_ASSETS_DIR) + "/models/player.json");
    std::stringstream text;
    text << file.rdbuf();
    const engine::Model model =
        engine::ParseModel(text.str(), "models/player.json", engine::Palette::Standard());
    for (const char* joint : {"hips", "torso", "head", "armL", "forearmL", "armR", "forearmR",
                              "legL", "footL", "legR", "footR"})
        EXPECT_GE(model.find(joint), 0) << joint;
    // The feet stand on the floor: the lowest point of the model is at height 0.
    const std::vector<glm::mat4> matrices = engine::NodeMatrices(model);
    const int foot = model.find("footL");
    const engine::ModelPart& sole = model.nodes[size_t(foot)].parts.at(0);
    const glm::vec4 centre =
        matrices[size_t(foot)] * sole.transform.matrix() * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(centre.y - 0.05f, 0.0f, 1e-4f);
}

}  // namespace
