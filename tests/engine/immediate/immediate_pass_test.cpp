// The immediate interface on pixels: a filled box lands where the interface put it (its y runs
// down), clipped as its commands say, and Cyrillic text leaves glyphs.

#include "engine/immediate/immediate_pass.h"

#include <imgui.h>

#include "engine/immediate/immediate_ui.h"
#include "engine/input/input.h"
#include "engine/render/offscreen_fixture.h"

namespace engine {
namespace {

class ImmediatePassTest : public OffscreenTest {
protected:
    // Draws one frame of `widgets` in a 64 by 64 frame; the pixels, top row first.
    template <class Widgets>
    std::vector<uint8_t> Frame(Widgets widgets) {
        ImmediateUi ui(20.0f);
        Input input;
        ui.BeginFrame(input, glm::vec2(64.0f), 1.0f / 60.0f);
        widgets();
        ui.EndFrame();
        context->Resize({64, 64});
        renderer->BeginFrame({64, 64}, Colour(0.0f, 0.0f, 0.0f, 1.0f));
        ImmediatePass pass;
        calls = pass.Draw(ui, {64, 64});
        renderer->EndFrame();
        return renderer->ReadPixels();
    }
    static glm::u8vec4 At(const std::vector<uint8_t>& pixels, int x, int yFromTop) {
        const size_t i = (size_t(yFromTop) * 64 + size_t(x)) * 4;
        return glm::u8vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    }
    int calls = 0;
};

TEST_F(ImmediatePassTest, BoxesLandWhereTheInterfacePutThemAndStayInsideTheirClip) {
    const auto pixels = Frame([] {
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        list.AddRectFilled(ImVec2(4, 4), ImVec2(20, 12), IM_COL32(255, 0, 0, 255));
        list.PushClipRect(ImVec2(40, 40), ImVec2(50, 50));
        list.AddRectFilled(ImVec2(30, 30), ImVec2(60, 60), IM_COL32(0, 255, 0, 255));
        list.PopClipRect();
    });
    EXPECT_GE(calls, 2);
    EXPECT_EQ(At(pixels, 10, 8), glm::u8vec4(255, 0, 0, 255));  // near the top
    EXPECT_EQ(At(pixels, 10, 56), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(At(pixels, 45, 45), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(At(pixels, 35, 35), glm::u8vec4(0, 0, 0, 255));  // clipped away
}

TEST_F(ImmediatePassTest, CyrillicTextIsDrawn) {
    const ImmediateUi fonts;
    EXPECT_NE(fonts.font()->FindGlyphNoFallback(ImWchar(0x0416)), nullptr);  // Ж, not a stand-in
    const auto pixels = Frame([] {
        ImGui::GetForegroundDrawList()->AddText(ImVec2(2, 20), IM_COL32(255, 255, 255, 255), "Жук");
    });
    int lit = 0;
    for (int y = 18; y < 44; ++y)
        for (int x = 0; x < 64; ++x) lit += At(pixels, x, y).r > 128;
    EXPECT_GT(lit, 20);
}

}  // namespace
}  // namespace engine
