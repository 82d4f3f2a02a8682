// Authored motion read from a scene file: a pop that plays once, and starts over when shown.

#include "engine/ui/tween.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace {

TEST(Tween, PlaysOnceLoopsAndStartsOverWhenShownAgain) {
    engine::testing::AssetFolder folder;
    folder.Write("scenes/ui.json", R"({"type": "Scene", "objects": [
        {"name": "Panel", "rect": {"scale": [2, 2]}, "behaviours": [
            {"type": "Tween", "scale": [[0, 0], [0.5, 1]], "opacity": [[0, 0], [0.25, 1]]}]},
        {"name": "Hint", "behaviours": [
            {"type": "Tween", "loop": true, "offsetY": [[0, 0], [0.5, 40], [1, 0]]}]}]})");
    engine::Assets assets(folder.root());
    engine::Scene scene;
    scene.Load(assets, "scenes/ui.json");
    engine::SceneObject& panel = *scene.Find("Panel");
    engine::SceneObject& hint = *scene.Find("Hint");
    const auto* group = panel.GetBehaviour<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);  // added for the opacity curve

    const float step = 0.125f;
    scene.Update(step);  // shows time 0
    EXPECT_FLOAT_EQ(panel.rect()->scale().x, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    scene.Update(step);
    EXPECT_FLOAT_EQ(panel.rect()->scale().x, 0.5f);  // a quarter of the way, on a base of 2
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    for (int i = 0; i < 10; ++i) scene.Update(step);
    EXPECT_FLOAT_EQ(panel.rect()->scale().x, 2.0f);  // held at the end
    EXPECT_FALSE(panel.GetBehaviour<engine::ui::Tween>()->playing());
    // 12 frames of 1/8 s: the loop is at 1.5 s, which wraps to 0.5 s, the top of the bob.
    EXPECT_FLOAT_EQ(hint.rect()->offset().y, 40.0f - 40.0f * 0.25f);
    scene.Update(step);
    EXPECT_FLOAT_EQ(hint.rect()->offset().y, 40.0f);

    // Hidden for a frame and shown again: the pop plays from the start.
    panel.SetActive(false);
    scene.Update(step);
    panel.SetActive(true);
    scene.Update(step);
    EXPECT_FLOAT_EQ(panel.rect()->scale().x, 0.0f);
    EXPECT_TRUE(panel.GetBehaviour<engine::ui::Tween>()->playing());
}

}  // namespace
