#pragma once
// The command line of the game and of the scripted driver: save folder, assets folder, size.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace App {

// "540x960" as a size of at least 1 by 1, or nothing.
std::optional<glm::ivec2> ParseSize(const std::string& text);

// The save folder under the user's data folder: $XDG_DATA_HOME/spotter, else
// ~/.local/share/spotter.
std::filesystem::path DefaultSaveFolder();

// The assets copied next to the program, or else those installed with it under
// PREFIX/share/spotter.
std::filesystem::path DefaultAssetsFolder(const char* argv0);

}  // namespace App
