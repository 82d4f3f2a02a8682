#pragma once
// A scene bound to physics and navigation worlds, over a throwaway assets folder, stepped as the
// game's runner steps it: the behaviours' Update, then the worlds, then the end of the frame.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/assets/asset_folder.h"
#include "engine/assets/assets.h"
#include "engine/bindings/world_bindings.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine::testing {

// Copies files of the game's own assets folder into `folder`, under the same paths.
inline void CopyGameAssets(const AssetFolder& folder, std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        const std::filesystem::path from =
            std::filesystem::path(SPOTTER_SOURCE_DIR) / "assets" / path;
        std::ifstream file(from, std::ios::binary);
        if (!file) throw std::runtime_error("cannot read " + from.string());
        std::stringstream text;
        text << file.rdbuf();
        folder.Write(path, text.str());
    }
}

// The sample person, its clips and its controller.
inline void CopyPerson(const AssetFolder& folder) {
    CopyGameAssets(folder, {"models/person.json", "animations/person.controller.json",
                            "animations/person_idle.json", "animations/person_walk.json",
                            "animations/person_run.json", "animations/person_carry.json"});
}

struct BoundScene {
    AssetFolder folder;
    Assets assets{folder.root()};
    PhysicsWorld physics;
    NavigationWorld navigation;
    Scene scene;
    WorldBindings bindings{scene, assets, physics, navigation};

    ~BoundScene() { scene.Clear(); }

    void Frame(float seconds = 1.0f / 60.0f) {
        scene.Update(seconds);
        bindings.Step(seconds);
        scene.EndFrame();
    }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
};

}  // namespace engine::testing
