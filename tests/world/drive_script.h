#pragma once
// Runs the real driver over a script and reads its answers: the game tried as a player would.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_folder.h"

namespace world_test {

struct DriveRun {
    int status = -1;
    std::vector<nlohmann::json> answers;
    std::string log;

    // The target under a save key in the last answer, or null.
    nlohmann::json Target(const std::string& key) const {
        for (const auto& target : answers.back()["targets"])
            if (target["key"] == key) return target;
        return nullptr;
    }
};

inline DriveRun Drive(const std::filesystem::path& save, const std::string& script,
                      const std::filesystem::path& assets = SPOTTER_ASSETS_DIR) {
    engine::testing::AssetFolder scratch;
    const auto input = scratch.root() / "script";
    const auto log = scratch.root() / "log";
    std::ofstream(input) << script;
    const std::string command = std::string(SPOTTER_DRIVE) + " --assets '" + assets.string() +
                                "' --save '" + save.string() + "' < '" + input.string() + "' 2> '" +
                                log.string() + "'";
    DriveRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::string line;
    for (int c; pipe && (c = fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += char(c);
        } else {
            if (!line.empty() && line[0] == '{') run.answers.push_back(nlohmann::json::parse(line));
            line.clear();
        }
    }
    run.status = pipe ? WEXITSTATUS(pclose(pipe)) : -1;
    std::ifstream in(log);
    run.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace world_test
