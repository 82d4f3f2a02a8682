// The assets folder: paths stay inside it, config files read strictly, catalogs by type.

#include "engine/assets/assets.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_folder.h"
#include "engine/scene/scene.h"

namespace {

struct RoomConfig final : engine::Describable {
    std::string title;
    int price = 0;
    void Describe(engine::Fields& fields) override {
        fields.Text("title", title);
        fields.Number("price", price).Min(0);
    }
};

TEST(Assets, PathsStayInsideTheFolder) {
    // Besides absolute paths and steps upward, the list holds paths that never leave the folder
    // but name the folder itself, such as "configs/.." and ".", and the backslash and drive letter
    // spellings of other platforms.
    const char* refused[] = {
        "",           "/etc/passwd",         "../secrets.json", "configs/../../secrets.json",
        "configs/..", "configs\\..\\x.json", "C:/x.json",       ".",
    };
    for (const char* path : refused) {
        EXPECT_THROW(engine::Assets::CheckPath(path), engine::AssetError) << path;
    }
    // An accepted path comes back in one normal spelling: the leading "./" goes and the doubled
    // slash becomes one.
    EXPECT_EQ(engine::Assets::CheckPath("./configs//rooms.json"), "configs/rooms.json");

    engine::testing::AssetFolder folder;
    // A real file beside the folder, where an escape would land.
    const std::string outside = "../" + folder.root().filename().string() + "-outside.json";
    // Write joins paths without checking them, so this lands beside the folder. The file exists
    // and is a valid template, so the refusals below can only come from the path and not from a
    // missing or malformed file. Its name is built from the folder's unique name, which keeps
    // parallel runs apart.
    folder.Write(outside, R"({"type": "Template", "object": {"name": "Stolen"}})");
    // The first object is sound and the second names the outside template, so the load fails with
    // "A" already described. The count of 0 further down shows that nothing of it stays in the
    // scene.
    folder.Write("scenes/main.json", R"({"type": "Scene", "objects": [
        {"name": "A"}, {"template": ")" + outside +
                                         R"("}]})");
    engine::Assets assets(folder.root());
    RoomConfig room;
    EXPECT_THROW(assets.ReadObject(outside, room), engine::AssetError);
    EXPECT_THROW(assets.LoadJson("/etc/hostname"), engine::AssetError);
    engine::Scene scene;
    try {
        scene.Load(assets, "scenes/main.json");
        ADD_FAILURE() << "a template outside the folder was loaded";
    } catch (const engine::AssetError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("main.json: objects[1]: template: \"" +
                                                       outside + "\": '..' is refused"));
    }
    EXPECT_EQ(scene.liveObjectCount(), 0u);
    // The folder's destructor removes only its own tree, so the file beside it is deleted here,
    // while the path through the folder still resolves.
    std::filesystem::remove(folder.root() / outside);
}

TEST(Assets, ReadsConfigsAndListsThemByType) {
    engine::testing::AssetFolder folder;
    // Written b before a, while the listing below is expected in path order.
    folder.Write("configs/rooms/b.json",
                 R"({"type": "RoomConfig", "title": "Cardio", "price": 5})");
    folder.Write("configs/rooms/a.json", R"({"type": "RoomConfig", "title": "Weights"})");
    folder.Write("configs/bad.json", R"({"type": "RoomConfig", "price": -3})");
    folder.Write("configs/other.json", R"({"type": "ShopConfig"})");
    folder.Write("models/box.json", R"([1, 2, 3])");
    engine::Assets assets(folder.root());

    // bad.json is listed although its price is invalid: listing looks at the type alone, and the
    // fields are checked when the object is read. The array in models/box.json has no type and is
    // passed over without an error.
    EXPECT_EQ(assets.FilesOfType("RoomConfig"),
              (std::vector<std::string>{"configs/bad.json", "configs/rooms/a.json",
                                        "configs/rooms/b.json"}));
    RoomConfig room;
    assets.ReadObject("configs/rooms/b.json", room);
    EXPECT_EQ(room.title, "Cardio");
    EXPECT_EQ(room.price, 5);
    try {
        assets.ReadObject("configs/bad.json", room);
        ADD_FAILURE() << "a negative price was read";
    } catch (const engine::AssetError& error) {
        // Only the end is compared, because the message starts with the temporary folder, which
        // differs on each run.
        EXPECT_THAT(
            error.what(),
            ::testing::EndsWith("configs/bad.json: RoomConfig.price: -3 is below the minimum 0"));
    }
    // Parsed once: the same document comes back.
    EXPECT_EQ(assets.LoadJson("configs/rooms/a.json"), assets.LoadJson("./configs/rooms/a.json"));
}

TEST(Assets, AFileIsOfTheTypeItsParsedTreeWouldName) {
    engine::testing::AssetFolder folder;
    // `matches` says whether the file counts as a "Shop". Only a text "type" at the top level
    // decides: late.json has two nested "Room" types ahead of its own, and in overwritten.json the
    // final value 3 replaces "Shop", so it has no type name left.
    const struct {
        const char* file;
        const char* text;
        bool matches;
    } kCases[] = {
        {"plain.json", R"({"type": "Shop", "title": "a"})", true},
        {"late.json", R"({"title": {"type": "Room"}, "list": [{"type": "Room"}], "type": "Shop"})",
         true},
        {"twice.json", R"({"type": "Room", "type": "Shop"})", true},  // the last one counts
        {"overwritten.json", R"({"type": "Shop", "type": 3})", false},
        {"nested.json", R"({"inner": {"type": "Shop"}})", false},
        {"object.json", R"({"type": {"name": "Shop"}})", false},
        {"list.json", R"([{"type": "Shop"}])", false},
        {"number.json", R"({"type": 7})", false},
        {"loaded.json", R"({"type": "Shop"})", true},
    };
    for (const auto& entry : kCases) folder.Write(entry.file, entry.text);
    engine::Assets assets(folder.root());
    // One file is thus already parsed when the listing meets it, and it must be listed like the
    // others.
    assets.LoadJson("loaded.json");  // read before the folder is
    std::vector<std::string> expected;
    for (const auto& entry : kCases)
        if (entry.matches) expected.push_back(entry.file);
    // The table is in order of cases, the listing in order of paths: late, loaded, plain, twice.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(assets.FilesOfType("Shop"), expected);
    // "Room" occurs in late.json and twice.json, but nested in one and overridden in the other.
    EXPECT_EQ(assets.FilesOfType("Room"), std::vector<std::string>{});

    // A file that is not JSON stops the listing, at its place, every time it is asked.
    folder.Write("broken.json", "{\"type\": \"Shop\",\n  \"title\": }");
    // The folder has been listed already, so the cache is dropped before asking about a file added
    // since.
    assets.ClearCache();
    // The second ask checks that the first failure left no partial list behind to be returned as
    // an answer.
    for (int ask = 0; ask < 2; ++ask) {
        try {
            assets.FilesOfType("Shop");
            ADD_FAILURE() << "a broken file was listed";
        } catch (const engine::AssetError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("broken.json: invalid JSON at line 2"));
        }
    }
}

}  // namespace
