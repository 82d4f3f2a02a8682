// The title screen from the game's own scene, in a portrait phone and a short landscape one,
// and after the window turns: the start button stays thumb-sized, inside the window and clear
// of the hint card above it.

#include <gtest/gtest.h>

#include "core/entry/game_runner.h"
#include "engine/assets/asset_folder.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_draw.h"

namespace {

TEST(TitleLayout, TheStartButtonStaysThumbSizedFromPortraitToShortLandscape) {
    engine::testing::AssetFolder save;
    Core::RunOptions options;
    options.assets = SPOTTER_ASSETS_DIR;
    options.save = save.root();
    options.size = glm::ivec2(540, 960);
    Core::GameRunner game(options);
    for (const glm::vec2 size : {glm::vec2(540, 960), glm::vec2(960, 411), glm::vec2(2100, 900)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        engine::PlatformEvent resized;
        resized.kind = engine::PlatformEvent::Kind::Resized;
        resized.size = size;
        game.Frame(1.0 / 60.0, {resized});
        for (int i = 0; i < 120; ++i) game.Frame(1.0 / 60.0, {});
        const auto start = engine::ui::FindVisible(game.scene(), "Button");
        ASSERT_TRUE(start);
        ASSERT_EQ(start->object->parent()->name(), "Start");
        const engine::PixelRect rect = start->rect;
        // The button breathes between its rest size and 5% more: a thumb fits either way.
        EXPECT_GE(rect.size().y, 48.0f);
        EXPECT_GE(rect.min.y, 0.0f);
        EXPECT_LE(rect.max.x, size.x);
        const auto card = engine::ui::FindVisible(game.scene(), "HowToMove");
        ASSERT_TRUE(card);
        EXPECT_LT(rect.max.y, card->rect.min.y);
    }
}

}  // namespace
