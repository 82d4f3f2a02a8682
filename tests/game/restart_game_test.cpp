// A game played until it has bought points, groups and a room, then quit and started again,
// shows the same gym: the same floors, doors, signs and equipment, where they stood.

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "drive/driver.h"
#include "economy/items_box_views.h"
#include "engine/assets/asset_folder.h"
#include "engine/bindings/model_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "world/scene_parts.h"

namespace {

Core::RunOptions Options(const std::filesystem::path& save) {
    Core::RunOptions options;
    options.assets = SPOTTER_ASSETS_DIR;
    options.save = save;
    return options;
}

// What the gym shows: every model standing in the world, by object and model, with its place on
// the ground to the centimetre (marks bob up and down), and the signs over it. People, what they
// carry and the money they pay come and go, and are left out; so is a box's pick-up timer, shown
// while the player stands at the box.
std::set<std::string> Shown(engine::Scene& scene) {
    std::set<std::string> shown;
    const auto rounded = [](float metres) { return std::round(metres * 100.0f) / 100.0f + 0.0f; };
    for (const engine::ModelRenderer* model : scene.FindObjectsOfType<engine::ModelRenderer>()) {
        const std::string path = model->object().path();
        if (path.rfind("World/", 0) != 0 || path.find("WadOfMoney") != std::string::npos) continue;
        if (model->object().GetBehaviourInParent<Game::UIPickUpTimer>()) continue;
        const glm::vec3 at = model->object().transform().position();
        shown.insert(fmt::format("{} {} ({:.2f}, {:.2f})", path, model->modelPath(), rounded(at.x),
                                 rounded(at.z)));
    }
    for (const Game::WorldLabel* label : scene.FindObjectsOfType<Game::WorldLabel>()) {
        const std::string path = label->object().path();
        if (path.rfind("World/", 0) == 0 && !label->text().empty())
            shown.insert(fmt::format("sign {} \"{}\"", path, label->text()));
    }
    return shown;
}

std::string Missing(const std::set<std::string>& from, const std::set<std::string>& in) {
    std::string missing;
    for (const std::string& line : from)
        if (!in.count(line)) missing += "  " + line + "\n";
    return missing;
}

int BoughtRooms(const nlohmann::ordered_json& state) {
    int rooms = 0;
    for (const auto& target : state["targets"])
        if (target["kind"] == "room" && target["state"].get<int>() >= 3) ++rooms;
    return rooms;
}

TEST(RestartGame, ARestartShowsTheSameGym) {
    engine::testing::AssetFolder save;
    std::set<std::string> before, after;
    nlohmann::ordered_json played;
    {
        Drive::Driver driver(Options(save.root()));
        driver.Run("frames 61");
        driver.Run("tap Start");
        // Money to spend at once, so that the autoplayer gets as far as a second room quickly.
        for (int i = 0; i < 8; ++i) driver.Run("key 2");
        driver.Run("play 240");
        driver.Run("frames 180");  // what was bought has popped in
        played = driver.State();
        before = Shown(driver.game().scene());
    }
    ASSERT_GE(BoughtRooms(played), 2) << played["targets"];
    {
        Drive::Driver driver(Options(save.root()));
        driver.Run("frames 61");
        driver.Run("tap Start");
        driver.Run("frames 180");
        EXPECT_EQ(BoughtRooms(driver.State()), BoughtRooms(played));
        after = Shown(driver.game().scene());
    }
    EXPECT_GT(before.size(), 100u);
    EXPECT_EQ(before, after) << "shown before only:\n"
                             << Missing(before, after) << "shown after only:\n"
                             << Missing(after, before);
}

}  // namespace
