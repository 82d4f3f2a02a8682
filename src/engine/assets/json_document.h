#pragma once
// A parsed JSON asset, for the engine's own readers and any .cpp that needs the raw tree.
// Include this only from .cpp files: nlohmann/json is costly to compile.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Members keep their authored order, so errors and overrides follow the file.
using Json = nlohmann::ordered_json;

struct JsonDocument {
    std::string path;  // relative to the assets folder, "scenes/main.json"
    std::string file;  // as named in messages: the assets folder joined with the path
    Json value;
};

// Parses `text`; a syntax error throws AssetError with the file, line and column.
Json ParseJson(const std::string& text, const std::string& file);

}  // namespace engine
