// The money counter from the game's own scene, at phone, tablet and desktop shapes: the largest
// amount the game can hold stays inside its pill, large enough to read, and the pill covers
// nothing else on the game screen.

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "core/entry/game_runner.h"
#include "engine/assets/asset_folder.h"
#include "engine/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "generated/contexts.h"

namespace {

bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class MoneyCounterLayout : public ::testing::Test {
protected:
    MoneyCounterLayout() : game(Options()) {}

    Core::RunOptions Options() {
        Core::RunOptions options;
        options.assets = SPOTTER_ASSETS_DIR;
        options.save = save.root();
        options.size = glm::ivec2(540, 960);
        return options;
    }

    void Frames(int count, const std::vector<engine::PlatformEvent>& first = {}) {
        game.Frame(1.0 / 60.0, first);
        for (int i = 1; i < count; ++i) game.Frame(1.0 / 60.0, {});
    }

    void Resize(glm::vec2 size) {
        engine::PlatformEvent resized;
        resized.kind = engine::PlatformEvent::Kind::Resized;
        resized.size = size;
        Frames(30, {resized});
    }

    // Presses the start button and waits for the game screen.
    void StartGame() {
        Frames(70);
        const auto start = engine::ui::FindVisible(game.scene(), "Start");
        ASSERT_TRUE(start);
        engine::PlatformEvent press;
        press.kind = engine::PlatformEvent::Kind::FingerDown;
        press.position = (start->rect.min + start->rect.max) * 0.5f;
        Frames(1, {press});
        engine::PlatformEvent release = press;
        release.kind = engine::PlatformEvent::Kind::FingerUp;
        Frames(1, {release});
        for (int i = 0; i < 600 && game.screen() != "game"; ++i) Frames(1);
        ASSERT_EQ(game.screen(), "game");
    }

    const engine::DrawText* Drawn(const engine::DrawList& list, const std::string& text) {
        for (const engine::DrawText& one : list.texts)
            if (one.utf8 == text) return &one;
        return nullptr;
    }

    engine::testing::AssetFolder save;
    Core::GameRunner game;
};

TEST_F(MoneyCounterLayout, TheLargestAmountFitsItsPillAndReadsAtEveryShape) {
    StartGame();
    const std::string largest = std::to_string(INT_MAX);
    for (const glm::vec2 size : {glm::vec2(390, 844), glm::vec2(540, 960), glm::vec2(960, 411),
                                 glm::vec2(1920, 1080), glm::vec2(2100, 900)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Resize(size);
        // What the counter shows at its authored size, for a window of this height.
        engine::DrawList before;
        game.BuildDrawList(before);
        const auto amount = engine::ui::FindVisible(game.scene(), "Amount");
        ASSERT_TRUE(amount);
        const engine::DrawText* small =
            Drawn(before, amount->object->GetBehaviour<engine::ui::Text>()->text());
        ASSERT_TRUE(small);
        const float authored = small->pixelSize;

        game.contexts().game().currentPlayerDataEntity()->ReplacePlayerMoney(INT_MAX);
        Frames(2);
        engine::DrawList list;
        game.BuildDrawList(list);
        const engine::DrawText* text = Drawn(list, largest);
        ASSERT_TRUE(text);
        const auto pill = engine::ui::FindVisible(game.scene(), "Money");
        ASSERT_TRUE(pill);

        // Inside the pill, clear of its rounded ends, and inside the window.
        const float width = engine::MeasureText(text->font, text->pixelSize, text->utf8).x +
                            2.0f * text->outlineWidth;
        EXPECT_GE(text->rect.min.x, pill->rect.min.x);
        EXPECT_LE(text->rect.min.x + width, pill->rect.max.x - pill->rect.size().y * 0.25f);
        EXPECT_GE(pill->rect.min.x, 0.0f);
        EXPECT_LE(pill->rect.max.x, size.x);
        // As large as a price in the staff window at least.
        EXPECT_GE(text->pixelSize, authored * 0.65f);

        // The label of money just picked up stands beside the pill.
        const auto pickUp = engine::ui::FindVisible(game.scene(), "PickUp");
        ASSERT_TRUE(pickUp);
        EXPECT_FALSE(Overlap(pill->rect, pickUp->rect));
        EXPECT_LE(pickUp->rect.max.x, size.x);
        game.contexts().game().currentPlayerDataEntity()->ReplacePlayerMoney(0);
        Frames(2);
    }
}

}  // namespace
