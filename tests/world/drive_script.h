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
#include "engine/prefs/sqlite_preferences.h"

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

// The opening of every played game: the title's first second, then the start button.
inline const std::string kStart = "frames 61\ntap Start\n";

// Two towels and two bottles fetched from the first room's boxes, then a stand beside the first
// treadmill, where its first client waits.
inline const std::string kFetchForTheFirstTreadmill =
    "walk -4.5 1.3\nframes 150\nwalk -2.5 1.3\nframes 150\nwalk -3.2 4.3\n";

// From the start, the first room's pads in their order of sale, up to and into the second room,
// which a save of 1000 pays for (each walk ends on a pad and waits for its purchase).
inline const std::string kBuyIntoTheSecondRoom =
    "walk -1.2 5.4\nframes 150\nwalk 2.35 4.0\nframes 200\nwalk 1.2 5.4\nframes 200\n"
    "walk 3.5 5.4\nframes 200\nwalk 3.0 14.0\n";

// A save whose player starts with `money`; false when it could not be written.
[[nodiscard]] inline bool GiveMoney(const std::filesystem::path& save, int money) {
    auto store = engine::SqlitePreferences::Open(save);
    store->SetString("playerData",
                     "{\"Core.PlayerData.PlayerMoneyComponent\":" + std::to_string(money) + "}");
    return store->Commit();
}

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
