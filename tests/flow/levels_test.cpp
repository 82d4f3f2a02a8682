// The level load rule: the chain of configured levels, then reusable levels drawn at random.

#include "flow/levels/game_levels_config.h"

#include "engine/assets/asset_folder.h"
#include "engine/assets/assets.h"
#include "engine/scene/template.h"
#include "support/game_fixture.h"

namespace {

// Writes three small level templates into a test folder, loads them and asks the load rule for
// levels by index. Levels() builds the rule's input from those templates, and Which() turns a
// returned template back into its position, so the expectations are plain numbers. The rule
// remembers its draws, so the order of calls within a test matters.
class LoadRuleTest : public GameFixture {
protected:
    LoadRuleTest() {
        for (const char* name : {"a", "b", "c"}) {
            const std::string path = std::string("levels/") + name + ".json";
            folder.Write(path, std::string(R"({"type": "Template", "object": {"name": ")") + name +
                                   R"(", "behaviours": [{"type": "LevelSchema"}]}})");
            templates.push_back(levelAssets.LoadTemplate(path));
        }
    }
    // Flag i goes with template i, so at most three flags may be passed.
    std::vector<Core::GameLevels::GameLevel> Levels(std::vector<bool> reusable) {
        std::vector<Core::GameLevels::GameLevel> levels(reusable.size());
        for (size_t i = 0; i < levels.size(); ++i) {
            levels[i].levelSchema = templates[i];
            levels[i].reusable = reusable[i];
        }
        return levels;
    }
    // Gives -1 for a reference that equals none of the loaded templates.
    int Which(const engine::TemplateRef& level) const {
        for (size_t i = 0; i < templates.size(); ++i)
            if (templates[i] == level) return int(i);
        return -1;
    }
    // Declared before levelAssets, whose initialiser reads folder.root(); members are built in
    // declaration order.
    engine::testing::AssetFolder folder;
    engine::Assets levelAssets{folder.root()};
    std::vector<engine::TemplateRef> templates;
};

TEST_F(LoadRuleTest, ChainThenEachReusableLevelOncePerPass) {
    // Position 0 is played in the chain but is not reusable, so later draws may give only 1 or 2.
    const auto levels = Levels({false, true, true});
    Services::GameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule rule(levels);
    EXPECT_EQ(Which(rule.GetNextLevel(0)), 0);
    EXPECT_EQ(Which(rule.GetNextLevel(1)), 1);
    EXPECT_EQ(Which(rule.GetNextLevel(2)), 2);
    const int third = Which(rule.GetNextLevel(3));
    EXPECT_TRUE(third == 1 || third == 2);
    EXPECT_EQ(Which(rule.GetNextLevel(3)), third);  // asked again: no draw
    // Stepping back into the chain must not disturb the draw already made for index 3.
    EXPECT_EQ(Which(rule.GetNextLevel(0)), 0);
    EXPECT_EQ(Which(rule.GetNextLevel(3)), third);
    // The two reusable positions add up to 3, so subtracting one gives the other.
    EXPECT_EQ(Which(rule.GetNextLevel(4)), 3 - third);  // the other one
    // A new pass starts here, so either level is accepted; index 6 must then give the one left.
    const int fifth = Which(rule.GetNextLevel(5));
    EXPECT_EQ(Which(rule.GetNextLevel(6)), 3 - fifth);
}

TEST_F(LoadRuleTest, RefusesANegativeIndexAndAnEmptyPool) {
    const auto levels = Levels({false});
    Services::GameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule rule(levels);
    EXPECT_THROW(rule.GetNextLevel(-1), std::out_of_range);
    // Index 1 is past the one-level chain, and no level is reusable.
    EXPECT_THROW(rule.GetNextLevel(1), std::out_of_range);
    // Here index 0 is in range but its levelSchema was never set, hence the different exception
    // type.
    std::vector<Core::GameLevels::GameLevel> missing(1);
    Services::GameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule empty(missing);
    EXPECT_THROW(empty.GetNextLevel(0), std::runtime_error);
}

}  // namespace
