// Rects from anchors at two aspect ratios, inside a safe area, under scaled parents.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::PixelRect;
using engine::SceneObject;
using engine::ui::RectTransform;

void ExpectRect(PixelRect actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

// A portrait canvas with a button pinned 20 units in from the top right corner and a bar
// along the bottom edge.
class Layout : public ::testing::Test {
protected:
    Layout() {
        canvas = &scene.Create("Canvas").AddBehaviour<engine::ui::Canvas>();
        canvas->referenceResolution({1080, 1920});

        RectTransform& corner = scene.Create("Corner", &canvas->object()).AddRect();
        corner.anchorMin({1, 1});
        corner.anchorMax({1, 1});
        corner.pivot({1, 1});
        corner.anchoredPosition({-20, -20});
        corner.sizeDelta({200, 100});
        button = &corner;

        RectTransform& strip = scene.Create("Bar", &canvas->object()).AddRect();
        strip.anchorMin({0, 0});
        strip.anchorMax({1, 0});
        strip.pivot({0.5f, 0});
        strip.sizeDelta({0, 100});
        bar = &strip;
    }

    engine::Scene scene;
    engine::ui::Canvas* canvas;
    RectTransform* button;
    RectTransform* bar;
};

TEST_F(Layout, AnchorsHoldFromTallToWideWindows) {
    // 9:21 portrait, scaled by width: one pixel per unit.
    canvas->matchWidthOrHeight(0);
    canvas->Layout({1080, 2520});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    ExpectRect(button->pixelRect(), {860, 2400}, {1060, 2500});
    ExpectRect(bar->pixelRect(), {0, 0}, {1080, 100});

    // 21:9 landscape, scaled by height: 1080 / 1920 pixels per unit, 4480 units across.
    canvas->matchWidthOrHeight(1);
    canvas->Layout({2520, 1080});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5625f);
    EXPECT_FLOAT_EQ(canvas->size().x, 4480.0f);
    ExpectRect(button->canvasRect(), {4260, 1800}, {4460, 1900});
    ExpectRect(button->pixelRect(), {2396.25f, 1012.5f}, {2508.75f, 1068.75f});
    ExpectRect(bar->pixelRect(), {0, 0}, {2520, 56.25f});

    // Halfway between: twice as wide but as tall as the reference scales by the square root.
    canvas->matchWidthOrHeight(0.5f);
    canvas->Layout({2160, 1920});
    EXPECT_NEAR(canvas->scaleFactor(), 1.41421f, 1e-4f);
}

TEST_F(Layout, ChildrenStayInsideTheSafeArea) {
    canvas->matchWidthOrHeight(0);
    canvas->safeArea({30, 40, 0, 90});  // left, bottom, right, top, in pixels
    canvas->Layout({1080, 2520});
    ExpectRect(button->pixelRect(), {860, 2310}, {1060, 2410});
    ExpectRect(bar->pixelRect(), {30, 40}, {1080, 140});
    // The canvas itself still covers the window, for full-screen backgrounds.
    ExpectRect(canvas->object().rect()->pixelRect(), {0, 0}, {1080, 2520});

    engine::ui::Layout(scene, {540, 1260}, {});  // half size, no insets
    ExpectRect(button->pixelRect(), {430, 1200}, {530, 1250});
}

TEST_F(Layout, ScaleWorksAboutThePivotAndCarriesToChildren) {
    RectTransform& panel = scene.Create("Panel", &canvas->object()).AddRect();
    panel.sizeDelta({400, 400});  // centred
    panel.scale({0.5f, 0.5f});
    SceneObject& fillObject = scene.Create("Fill", scene.Find("Canvas/Panel"));
    RectTransform& fill = fillObject.AddRect();
    fill.anchorMin({0, 0});
    fill.anchorMax({1, 1});
    fill.sizeDelta({0, 0});
    RectTransform& tip = scene.Create("Tip", &fillObject).AddRect();
    tip.anchorMin({1, 1});
    tip.anchorMax({1, 1});
    tip.sizeDelta({40, 40});
    tip.offset({20, 0});  // moved by code, in the scaled space

    canvas->matchWidthOrHeight(0);
    canvas->Layout({1080, 1920});
    ExpectRect(panel.pixelRect(), {440, 860}, {640, 1060});
    ExpectRect(fill.pixelRect(), {440, 860}, {640, 1060});
    // The tip sits on the panel's top right corner: 40 units shrink to 20 pixels, and its
    // 20 unit offset to 10.
    ExpectRect(tip.pixelRect(), {640, 1050}, {660, 1070});
    EXPECT_FLOAT_EQ(tip.pixelsPerUnit(), 0.5f);
}

// The screens are laid out again only when something a layout reads has changed; whatever
// changed, the rects come out as a full layout gives them.
TEST_F(Layout, LayingOutAgainOnlyWhenNeededGivesTheRectsOfAFullLayout) {
    SceneObject& grid = scene.Create("Grid", &canvas->object());
    grid.AddRect().sizeDelta({400, 400});
    grid.AddBehaviour<engine::ui::GridLayout>();
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(&scene.Create("Cell", &grid));
        cells.back()->AddRect();
    }
    SceneObject& outside = scene.Create("Outside");
    outside.AddRect().anchoredPosition({30, 30});

    glm::vec2 window{1080, 1920};
    engine::ui::SafeArea safe;
    const auto rects = [&] {
        std::vector<PixelRect> all;
        for (SceneObject* object : scene.HierarchyOrder(false))
            if (object->rect()) all.push_back(object->rect()->pixelRect());
        return all;
    };
    const auto same = [](const std::vector<PixelRect>& a, const std::vector<PixelRect>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].min != b[i].min || a[i].max != b[i].max) return false;
        return true;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"nothing", [] {}},
        {"a rect's value",
         [&] {
             button->anchoredPosition({-60, -20});
         }},
        {"the window",
         [&] {
             window = {1440, 1920};
         }},
        {"the safe area", [&] { safe.top = 80; }},
        {"the canvas's reference",
         [&] {
             canvas->referenceResolution({720, 1280});
         }},
        {"a cell deactivated", [&] { cells[0]->SetActive(false); }},
        {"a new cell", [&] { scene.Create("Late", &grid).AddRect(); }},
        {"an object moved in", [&] { outside.SetParent(&grid, false); }},
        {"a cell freed",
         [&] {
             scene.Destroy(cells[1]);
             scene.EndFrame();
         }},
    };
    for (const auto& step : changes) {
        step.change();
        engine::ui::Layout(scene, window, safe);
        const std::vector<PixelRect> laidOut = rects();
        canvas->safeArea(safe);
        canvas->Layout(window);
        EXPECT_TRUE(same(laidOut, rects())) << "after " << step.what;
    }
}

}  // namespace
