// A panel that takes its tall or wide shape and scale from the room the window leaves, and a
// grid of cards whose columns follow the panel's width and close up over hidden cards.

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fit_in_parent.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"

namespace {

class FitAndGrid : public ::testing::Test {
protected:
    FitAndGrid() {
        // Canvas units are window pixels; cards of 100x50 with 10 between them.
        folder.Write("scenes/ui.json", R"({"type": "Scene", "objects": [
            {"name": "Screens", "behaviours": [
                {"type": "Canvas", "referenceResolution": [1000, 1000], "matchWidthOrHeight": 1}],
             "children": [
               {"name": "Panel", "rect": {"sizeDelta": [200, 400], "scale": [0.5, 0.5]},
                "behaviours": [
                  {"type": "FitInParent", "wideSize": [400, 200], "margin": [25, 50],
                   "maxScale": 3},
                  {"type": "GridLayout", "cellSize": [100, 50], "spacing": [10, 10],
                   "padding": [0, 20]}],
                "children": [
                  {"name": "A", "rect": {"sizeDelta": [100, 50]}},
                  {"name": "B", "rect": {"sizeDelta": [100, 50]}},
                  {"name": "C", "rect": {"sizeDelta": [100, 50]}}]}]}]})");
        assets = std::make_unique<engine::Assets>(folder.root());
        scene.Load(*assets, "scenes/ui.json");
        panel = scene.Find("Screens/Panel");
    }
    // A card's rect in the panel's own units, from the panel's top centre.
    engine::PixelRect Card(const char* name) {
        const engine::PixelRect own = panel->rect()->canvasRect();
        const engine::PixelRect card =
            scene.Find(std::string("Screens/Panel/") + name)->rect()->canvasRect();
        const float scale = panel->rect()->accumulatedScale().x;
        const glm::vec2 topCentre((own.min.x + own.max.x) * 0.5f, own.max.y);
        return engine::PixelRect{(card.min - topCentre) / scale, (card.max - topCentre) / scale};
    }

    engine::testing::AssetFolder folder;
    std::unique_ptr<engine::Assets> assets;
    engine::Scene scene;
    engine::SceneObject* panel = nullptr;
};

void ExpectAt(engine::PixelRect rect, glm::vec2 min) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f);
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f);
}

TEST_F(FitAndGrid, APortraitWindowKeepsTheTallShapeInOneColumn) {
    // With the margins the tall shape is 250x500 and fits at 2, the wide one 450x300, at 1.1.
    engine::ui::Layout(scene, {500, 1000});
    EXPECT_FALSE(panel->GetBehaviour<engine::ui::FitInParent>()->wide());
    EXPECT_FLOAT_EQ(panel->rect()->sizeDelta().y, 400.0f);
    EXPECT_FLOAT_EQ(panel->rect()->layoutScale(), 2.0f);
    EXPECT_FLOAT_EQ(panel->rect()->accumulatedScale().x, 1.0f);  // the motion's half on top
    EXPECT_EQ(panel->GetBehaviour<engine::ui::GridLayout>()->columns(), 1);
    ExpectAt(Card("A"), {-50, -70});
    ExpectAt(Card("C"), {-50, -190});
}

TEST_F(FitAndGrid, ALandscapeWindowTakesTheWideShapeAndFillsTheRowsFromTheTop) {
    // 3000x1000 units: the tall shape fits at 2, the wide one at 3.3 (capped at 3).
    engine::ui::Layout(scene, {3000, 1000});
    EXPECT_TRUE(panel->GetBehaviour<engine::ui::FitInParent>()->wide());
    EXPECT_FLOAT_EQ(panel->rect()->sizeDelta().x, 400.0f);
    EXPECT_FLOAT_EQ(panel->rect()->layoutScale(), 3.0f);
    EXPECT_EQ(panel->GetBehaviour<engine::ui::GridLayout>()->columns(), 3);
    ExpectAt(Card("A"), {-160, -70});
    ExpectAt(Card("C"), {60, -70});

    // With a card hidden the others close up and centre.
    scene.Find("Screens/Panel/A")->SetActive(false);
    engine::ui::Layout(scene, {3000, 1000});
    EXPECT_EQ(panel->GetBehaviour<engine::ui::GridLayout>()->columns(), 2);
    ExpectAt(Card("B"), {-105, -70});
    ExpectAt(Card("C"), {5, -70});

    // A square window: the tall shape fits at 2, the wide one at 1000 / 450.
    scene.Find("Screens/Panel/A")->SetActive(true);
    engine::ui::Layout(scene, {1000, 1000});
    EXPECT_TRUE(panel->GetBehaviour<engine::ui::FitInParent>()->wide());
    EXPECT_FLOAT_EQ(panel->rect()->layoutScale(), 1000.0f / 450.0f);
    // And back to portrait after the resize.
    engine::ui::Layout(scene, {500, 1000});
    EXPECT_FALSE(panel->GetBehaviour<engine::ui::FitInParent>()->wide());
    EXPECT_FLOAT_EQ(panel->rect()->sizeDelta().x, 200.0f);
    EXPECT_EQ(panel->GetBehaviour<engine::ui::GridLayout>()->columns(), 1);
}

}  // namespace
