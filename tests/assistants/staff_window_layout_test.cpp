// The staff window at phone and desktop shapes, portrait and landscape: every button stays big
// enough for a thumb, inside the window and clear of the notch, and a tap at its centre lands
// on it.

#include <algorithm>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "assistant_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace assistant_test {
namespace {

constexpr float kTouchPixels = 48.0f;

struct WindowShape {
    glm::vec2 size;
    engine::ui::SafeArea safe;
};

// Portrait and landscape phones (one with a notch on the left), a tablet and desktops.
const WindowShape kShapes[] = {
    {{960, 411}, {}}, {{960, 411}, {44, 0, 0, 0}}, {{540, 960}, {}},   {{411, 960}, {0, 0, 0, 40}},
    {{390, 844}, {}}, {{1024, 768}, {}},           {{1920, 1080}, {}}, {{2100, 900}, {}},
};

engine::ui::PointerHandler* HandlerOf(engine::SceneObject* object) {
    for (; object; object = object->parent()) {
        if (auto* handler = object->GetBehaviour<engine::ui::PointerHandler>()) return handler;
    }
    return nullptr;
}

class StaffWindowLayoutTest : public AssistantFixture {
protected:
    void SetUp() override {
        // The screens' canvas as the game has it: scaled by the window's height.
        std::string text = Scene();
        const std::string canvas = R"("referenceResolution": [1080, 1920]})";
        text.replace(text.find(canvas), canvas.size(),
                     R"("referenceResolution": [1080, 1920], "matchWidthOrHeight": 1})");
        OpenGame(text);
        SetMoney(5000);
    }

    // Opens the window on a page and lets the opening motion end.
    void Show(bool staffPage) {
        OpenWindow(0);
        Frame();
        if (!staffPage) {
            contexts().ui().CreateEntity().isUIAssistantWindowUpgradeTabActivate(true);
            Frame();
        }
        for (int i = 0; i < 60; ++i) Frame();
    }

    // Lays the window out at `shape` and checks every shown part of the panel; returns the
    // names of the buttons it found.
    std::vector<std::string> Check(const WindowShape& shape) {
        engine::ui::Layout(scene, shape.size, shape.safe);
        const glm::vec2 low(shape.safe.left, shape.safe.bottom);
        const glm::vec2 high = shape.size - glm::vec2(shape.safe.right, shape.safe.top);
        std::vector<std::string> buttons;
        std::vector<engine::SceneObject*> stack{scene.Find("Screens/StaffWindow/Panel")};
        while (!stack.empty()) {
            engine::SceneObject* object = stack.back();
            stack.pop_back();
            if (!object->activeSelf()) continue;
            for (engine::SceneObject* child : object->children()) stack.push_back(child);
            if (!object->GetBehaviour<engine::ui::Graphic>()) continue;
            const engine::PixelRect rect = object->rect()->pixelRect();
            const std::string name = object->name();
            EXPECT_GE(rect.min.x, low.x - 0.5f) << name;
            EXPECT_GE(rect.min.y, low.y - 0.5f) << name;
            EXPECT_LE(rect.max.x, high.x + 0.5f) << name;
            EXPECT_LE(rect.max.y, high.y + 0.5f) << name;
            if (!object->GetBehaviour<engine::ui::PointerHandler>()) continue;
            buttons.push_back(name);
            EXPECT_GE(rect.size().x, kTouchPixels) << name;
            EXPECT_GE(rect.size().y, kTouchPixels) << name;
            const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
            EXPECT_EQ(HandlerOf(engine::ui::HitTest(scene, centre)),
                      object->GetBehaviour<engine::ui::PointerHandler>())
                << name << " is covered at its centre";
        }
        std::sort(buttons.begin(), buttons.end());
        return buttons;
    }
};

TEST_F(StaffWindowLayoutTest, EveryButtonIsThumbSizedAndInsideTheWindowAtEveryShape) {
    // A tier bought shows the upgrade tab too.
    Tier(0, 0).ReplaceAssistantPurchased(true);
    Show(true);
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(fmt::format("staff page at {}x{}", shape.size.x, shape.size.y));
        EXPECT_EQ(Check(shape), (std::vector<std::string>{"Close", "Staff1", "Staff2", "StaffTab",
                                                          "UpgradeTab"}));
    }
    Show(false);
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(fmt::format("upgrade page at {}x{}", shape.size.x, shape.size.y));
        EXPECT_EQ(Check(shape), (std::vector<std::string>{"Close", "StaffTab", "UpgradeCapacity",
                                                          "UpgradeChargeSpeed", "UpgradeMagnet",
                                                          "UpgradeSpeed", "UpgradeTab"}));
    }
}

}  // namespace
}  // namespace assistant_test
