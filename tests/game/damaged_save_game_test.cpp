// The real driver on a damaged save: it starts, keeps what is readable, sets the rest aside, says
// so once, and leaves no journal files beside the copies it keeps.

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "world/drive_script.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Puts the text of one record straight into the store, as a broken save would hold it.
void StoreText(const std::filesystem::path& file, const std::string& key, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE preferences SET value = ?1 WHERE key = ?2", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path& store)> apply;
    bool setAside;  // whether the whole store goes aside (else one record is)
};

TEST(DamagedSaveGame, TheGameStartsKeepsWhatIsReadableAndSetsTheRestAside) {
    using Path = const std::filesystem::path&;
    const std::vector<Damage> damages = {
        {"a record with mangled text",
         [](Path store) { StoreText(store, "playerData", "{\"Core.PlayerData.PlayerMon"); }, false},
        {"the store cut short",
         [](Path store) {
             std::filesystem::resize_file(store, std::filesystem::file_size(store) / 2 + 100);
         },
         true},
        {"bytes flipped in a page's header",
         [](Path store) {
             std::string bytes = ReadAll(store);
             ASSERT_GT(bytes.size(), 4096u + 8);
             for (size_t i = 4096; i < 4096 + 8; ++i) bytes[i] = char(~bytes[i]);
             WriteAll(store, bytes);
         },
         true},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        engine::testing::AssetFolder save;
        const auto store = save.root() / "preferences.db";
        // Two runs, the second with more money: the second start's backup holds 600.
        ASSERT_EQ(world_test::Drive(save.root(), "frames 61\ntap Start\nkey 2\n").status, 0);
        const auto before = world_test::Drive(save.root(), "frames 61\ntap Start\n");
        ASSERT_EQ(before.status, 0) << before.log;
        damage.apply(store);

        const auto run = world_test::Drive(save.root(), "frames 61\ntap Start\nframes 1\n");
        ASSERT_EQ(run.status, 0) << run.log;
        ASSERT_EQ(run.answers.size(), 3u) << run.log;
        EXPECT_EQ(run.answers.back()["screen"], "game");
        // A whole store goes back to its backup; a mangled record starts afresh, the rest stays.
        EXPECT_EQ(run.answers.back()["money"], damage.setAside ? 600 : 100);
        EXPECT_EQ(run.answers.back()["targets"], before.answers.back()["targets"]);

        // Each line of the news is said once.
        std::istringstream lines(run.log);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("set aside") == std::string::npos &&
                line.find("backup") == std::string::npos &&
                line.find("can't be read") == std::string::npos)
                continue;
            // Without its level ("warning: "): a repeat may come at another level.
            const std::string message = line.substr(line.find(": ") + 2);
            EXPECT_EQ(Count(run.log, message), 1u) << line;
        }

        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(save.root()))
            names.push_back(file.path().filename().string());
        const auto named = [&](const std::string& part) {
            return std::count_if(names.begin(), names.end(), [&](const std::string& name) {
                return name.find(part) != std::string::npos;
            });
        };
        EXPECT_EQ(named(".damaged-"), damage.setAside ? 1 : 0) << ::testing::PrintToString(names);
        // Neither the copy set aside nor the backup keeps journal files of its own.
        for (const std::string& name : names) {
            const bool journal = name.size() > 4 && (name.substr(name.size() - 4) == "-wal" ||
                                                     name.substr(name.size() - 4) == "-shm");
            EXPECT_FALSE(journal && name.rfind("preferences.db-", 0) != 0) << name;
        }
    }
}

}  // namespace
