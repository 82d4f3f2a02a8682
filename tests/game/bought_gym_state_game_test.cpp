// A bought and staffed gym, autoplayed for ten minutes on a fixed seed, ends in exactly the state
// recorded in bought_gym_state.txt: every live entity of every context with the values of its
// components, every scene object with its world position, and what the driver reports (money,
// targets, texts). Work meant to change nothing the game does, such as making frames cheaper,
// must leave that file as it stands; a line that differs names what changed.
//
// The gym comes from bought_gym_save.json, the keys and values of a save in which everything is
// bought and hired. The state is taken after one minute and after ten; under the sanitizers,
// where ten minutes of a full gym take too long, the game is played to the first of them only.
//
// After a change that is meant to alter the game, record the state again and commit it:
//
//     SPOTTER_RECORD_STATE=1 build/spotter-tests --gtest_filter='BoughtGymState.*'

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "drive/driver.h"
#include "engine/assets/asset_folder.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "generated/component_fields.h"
#include "generated/contexts.h"

namespace {

const std::string kFolder = std::string(SPOTTER_SOURCE_DIR) + "/tests/game/";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kShortPlay = true;
#else
constexpr bool kShortPlay = false;
#endif

std::string Number(double value) {
    std::string text = fmt::format("{:.3f}", value);
    if (text == "-0.000") text = "0.000";
    return text;
}

template <class T>
void Write(std::string& out, const T& value);

void WriteObject(std::string& out, const engine::SceneObject* object) {
    out += object ? object->path() : "none";
}

template <class T>
void Write(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        out += Number(value);
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        out += std::to_string(int64_t(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += '"' + value + '"';
    } else if constexpr (std::is_same_v<T, engine::ObjectRef>) {
        WriteObject(out, value.get());
    } else if constexpr (requires { value.target().get(); }) {
        WriteObject(out, value.target().get());
    } else if constexpr (requires {
                             value.center;
                             value.extents;
                         }) {
        Write(out, value.center);
        out += ' ';
        Write(out, value.extents);
    } else if constexpr (requires {
                             T::length();
                             value[0];
                         }) {
        out += '(';
        for (int i = 0; i < int(T::length()); ++i) {
            if (i > 0) out += ' ';
            out += Number(double(value[i]));
        }
        out += ')';
    } else if constexpr (requires {
                             value.begin();
                             value.size();
                         }) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ' ';
            first = false;
            Write(out, item);
        }
        out += ']';
    } else if constexpr (std::is_pointer_v<T> || requires { value.get() == nullptr; }) {
        // Services, store items, listeners: whether there is one, not where it is.
        out += value ? "set" : "none";
    } else {
        out += '~';  // a record this text does not spell out
    }
}

struct FieldWriter {
    std::string& out;
    template <class T>
    void operator()(const char* name, const T& value) {
        out += fmt::format(" {}=", name);
        Write(out, value);
    }
};

void WriteContext(std::string& out, const ecs::ContextBase& context) {
    std::vector<ecs::Entity*> entities;
    context.GetEntities(entities);
    std::sort(entities.begin(), entities.end(), [](ecs::Entity* a, ecs::Entity* b) {
        return a->creationIndex() < b->creationIndex();
    });
    out += fmt::format("context {}: {} entities\n", context.info().name, entities.size());
    std::vector<int> indices;
    for (ecs::Entity* entity : entities) {
        out += fmt::format("{}:", entity->creationIndex());
        entity->GetComponentIndices(indices);
        for (int index : indices) {
            out += ' ';
            out += context.info().componentNames[size_t(index)];
            std::string fields;
            VisitComponentFields(context.info().name, index, *entity->GetComponent(index),
                                 FieldWriter{fields});
            if (!fields.empty()) out += '{' + fields.substr(1) + '}';
        }
        out += '\n';
    }
}

void WriteObjects(std::string& out, const engine::SceneObject& object, int depth) {
    const glm::vec3 at = object.transform().position();
    out +=
        fmt::format("{:{}}{}{} ({} {} {})\n", "", depth * 2, object.name(),
                    object.activeSelf() ? "" : " [off]", Number(at.x), Number(at.y), Number(at.z));
    for (const engine::SceneObject* child : object.children())
        if (!child->destroyed()) WriteObjects(out, *child, depth + 1);
}

std::string State(Drive::Driver& driver) {
    nlohmann::ordered_json reported = driver.State();
    reported.erase("draws");
    std::string out = "driver: " + reported.dump() + "\n";
    for (const ecs::ContextBase* context : driver.game().contexts().allContexts())
        WriteContext(out, *context);
    out += fmt::format("scene: {} objects\n", driver.game().scene().liveObjectCount());
    for (const engine::SceneObject* root : driver.game().scene().roots())
        if (!root->destroyed()) WriteObjects(out, *root, 0);
    return out;
}

// Writes the recorded save's keys into a fresh save folder.
void LaySave(const std::filesystem::path& folder) {
    std::ifstream file(kFolder + "bought_gym_save.json");
    ASSERT_TRUE(file) << "no bought_gym_save.json";
    const nlohmann::json keys = nlohmann::json::parse(file);
    auto store = engine::SqlitePreferences::Open(folder);
    for (const auto& [key, value] : keys.items()) {
        if (value.is_number_integer())
            store->SetInt(key, value.get<int>());
        else
            store->SetString(key, value.get<std::string>());
    }
    ASSERT_TRUE(store->Commit());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first lines where two states part, with their numbers.
std::string Differences(const std::string& recorded, const std::string& now) {
    const std::vector<std::string> was = Lines(recorded), is = Lines(now);
    std::string report;
    int shown = 0;
    for (size_t i = 0; i < std::max(was.size(), is.size()) && shown < 8; ++i) {
        const std::string a = i < was.size() ? was[i] : "(none)";
        const std::string b = i < is.size() ? is[i] : "(none)";
        if (a == b) continue;
        report += fmt::format("line {}\n  recorded: {}\n  now:      {}\n", i + 1, a, b);
        ++shown;
    }
    return report;
}

TEST(BoughtGymState, TenMinutesOfPlayEndAsRecorded) {
    engine::testing::AssetFolder scratch;
    const auto save = scratch.root() / "save";
    LaySave(save);
    Core::RunOptions options;
    options.assets = SPOTTER_ASSETS_DIR;
    options.save = save;
    options.seed = 1;
    Drive::Driver driver(options);
    driver.Run("frames 61");
    driver.Run("tap Start");
    driver.Run("play 60");
    std::string state = "== after one minute\n" + State(driver);
    const bool record = std::getenv("SPOTTER_RECORD_STATE") != nullptr;
    if (!kShortPlay || record) {
        driver.Run("play 540");
        state += "== after ten minutes\n" + State(driver);
    }

    const std::string path = kFolder + "bought_gym_state.txt";
    if (record) {
        ASSERT_FALSE(kShortPlay) << "record the state in the build without the sanitizers";
        std::ofstream(path) << state;
        GTEST_SKIP() << "recorded " << path;
    }
    std::ifstream file(path);
    ASSERT_TRUE(file) << "no recorded state at " << path;
    std::stringstream text;
    text << file.rdbuf();
    std::string recorded = text.str();
    if (kShortPlay) recorded = recorded.substr(0, recorded.find("== after ten minutes\n"));
    // The gym really is full and busy, so that the comparison covers a grown game.
    EXPECT_GT(driver.game().contexts().game().count(), 900u);
    if (recorded != state) {
        const auto now = std::filesystem::current_path() / "bought_gym_state.now.txt";
        std::ofstream(now) << state;
        ADD_FAILURE() << "the state differs from the recorded one (all of it is in " << now.string()
                      << ")\n"
                      << Differences(recorded, state);
    }
}

}  // namespace
