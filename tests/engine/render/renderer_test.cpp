#include "engine/render/renderer.h"

#include <cmath>
#include <cstdlib>

#include <glm/common.hpp>

#include "engine/render/gl.h"
#include "engine/render/offscreen_fixture.h"
#include "engine/text/text_layout.h"

namespace engine {
namespace {

const glm::ivec2 kSize(200, 100);
const Colour kClear{0.0f, 0.0f, 0.0f, 1.0f};

// The pixel at (x, y) counted from the bottom left, from pixels stored top row first.
glm::ivec4 At(const std::vector<uint8_t>& pixels, glm::ivec2 size, int x, int y) {
    const size_t i = (size_t(size.y - 1 - y) * size_t(size.x) + size_t(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

glm::ivec4 Bytes(Colour colour) {
    return glm::ivec4(glm::round(colour * 255.0f));
}

void ExpectNear(glm::ivec4 actual, glm::ivec4 expected, int tolerance, const char* where) {
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(actual[c] - expected[c]), tolerance)
            << where << " channel " << c << ": " << actual[c] << " vs " << expected[c];
}

DrawShape Box(PixelRect rect, Colour colour) {
    DrawShape shape;
    shape.rect = rect;
    shape.top = colour;
    shape.bottom = colour;
    return shape;
}

using RendererTest = OffscreenTest;

TEST_F(RendererTest, RoundedBoxHasItsColourInsideAndNothingOutside) {
    const Colour red{0.9f, 0.1f, 0.2f, 1.0f};
    // The left edge runs through the middle of pixel column 40.
    DrawShape box = Box({{40.5f, 20.0f}, {160.0f, 80.0f}}, red);
    box.cornerRadius = 20.0f;
    DrawList list;
    list.add(box);
    const auto pixels = Render(list, kSize, kClear);

    ExpectNear(At(pixels, kSize, 100, 50), Bytes(red), 1, "centre");
    ExpectNear(At(pixels, kSize, 41, 50), Bytes(red), 1, "inside the left edge");
    ExpectNear(At(pixels, kSize, 20, 50), Bytes(kClear), 0, "left of the box");
    ExpectNear(At(pixels, kSize, 100, 90), Bytes(kClear), 0, "above the box");
    // The corner square's outer tip lies outside the rounded corner.
    ExpectNear(At(pixels, kSize, 42, 22), Bytes(kClear), 0, "past the rounded corner");
    // A pixel the edge halves is half covered.
    EXPECT_NEAR(At(pixels, kSize, 40, 50).r, 0.5f * 0.9f * 255.0f, 12.0f);
}

TEST_F(RendererTest, GradientOutlineAndFillFraction) {
    DrawShape bar;
    bar.rect = {{20.0f, 20.0f}, {180.0f, 80.0f}};
    bar.top = {1.0f, 1.0f, 1.0f, 1.0f};
    bar.bottom = {0.0f, 0.0f, 1.0f, 1.0f};
    bar.outlineWidth = 4.0f;
    bar.outline = {0.0f, 1.0f, 0.0f, 1.0f};
    bar.fill = 0.5f;
    DrawList list;
    list.add(bar);
    const auto pixels = Render(list, kSize, kClear);

    // The gradient runs from the bottom colour to the top colour.
    const glm::ivec4 nearTop = At(pixels, kSize, 60, 74);
    const glm::ivec4 nearBottom = At(pixels, kSize, 60, 26);
    EXPECT_GT(nearTop.r, 200);
    EXPECT_LT(nearBottom.r, 60);
    EXPECT_GT(nearBottom.b, 240);
    ExpectNear(At(pixels, kSize, 60, 50), glm::ivec4(128, 128, 255, 255), 4, "middle");
    ExpectNear(At(pixels, kSize, 21, 50), glm::ivec4(0, 255, 0, 255), 1, "outline");

    // Half the width is drawn: the fill stops at x = 100.
    ExpectNear(At(pixels, kSize, 97, 50), glm::ivec4(128, 128, 255, 255), 4, "just before half");
    ExpectNear(At(pixels, kSize, 103, 50), Bytes(kClear), 0, "just past half");
    ExpectNear(At(pixels, kSize, 178, 50), Bytes(kClear), 0, "right outline, cut off");
}

TEST_F(RendererTest, BlendsPremultipliedWithoutGamma) {
    DrawList list;
    list.add(Box({{0.0f, 0.0f}, {200.0f, 100.0f}}, {1.0f, 1.0f, 1.0f, 0.5f}));
    const auto pixels = Render(list, kSize, {0.0f, 0.0f, 0.0f, 1.0f});
    ExpectNear(At(pixels, kSize, 100, 50), glm::ivec4(128, 128, 128, 255), 1,
               "half white on black");
}

TEST_F(RendererTest, ShadowFallsBelowAndFadesOut) {
    const Colour white{1.0f, 1.0f, 1.0f, 1.0f};
    DrawShape box = Box({{60.0f, 50.0f}, {140.0f, 90.0f}}, white);
    box.shadowOffset = 15.0f;
    box.shadowSoftness = 6.0f;
    box.shadow = {0.0f, 0.0f, 0.0f, 1.0f};
    DrawList list;
    list.add(box);
    const Colour grey{0.5f, 0.5f, 0.5f, 1.0f};
    const auto pixels = Render(list, kSize, grey);
    EXPECT_LT(At(pixels, kSize, 100, 40).r, 10);   // under the box: dark
    EXPECT_LT(At(pixels, kSize, 100, 35).r, 100);  // past its edge: still shaded
    EXPECT_GT(At(pixels, kSize, 100, 35).r, 0);    // ... but not solid
    ExpectNear(At(pixels, kSize, 100, 20), Bytes(grey), 0, "well below the shadow");
    ExpectNear(At(pixels, kSize, 100, 70), Bytes(white), 1, "the box over its shadow");
}

TEST_F(RendererTest, ClipRectsCutShapesAndCountAsDrawCalls) {
    const Colour blue{0.0f, 0.0f, 1.0f, 1.0f};
    DrawList list;
    const PixelRect leftHalf{{0.0f, 0.0f}, {100.0f, 100.0f}};
    list.add(Box({{20.0f, 20.0f}, {180.0f, 80.0f}}, blue), leftHalf);
    const auto pixels = Render(list, kSize, kClear);
    ExpectNear(At(pixels, kSize, 90, 50), Bytes(blue), 0, "inside the clip");
    ExpectNear(At(pixels, kSize, 110, 50), Bytes(kClear), 0, "outside the clip");
    EXPECT_EQ(renderer->drawCalls(), 1);

    // A busy mixed list without clips is one draw call; each change of clip adds one.
    DrawList mixed;
    for (int i = 0; i < 20; ++i) {
        DrawShape shape = Box({{float(i * 9), 10.0f}, {float(i * 9 + 8), 40.0f}}, blue);
        shape.shadowOffset = 2.0f;
        mixed.add(shape);
        DrawText text;
        text.rect = {{float(i * 9), 40.0f}, {float(i * 9 + 40), 80.0f}};
        text.utf8 = i % 2 ? "Жим 12" : "Gym";
        text.font = i % 5 == 0 ? FontId::Icons : FontId::Body;
        text.outlineWidth = 2.0f;
        text.shadowOffset = 2.0f;
        mixed.add(text);
    }
    Render(mixed, kSize, kClear);
    EXPECT_EQ(renderer->drawCalls(), 1);
    mixed.add(Box({{0.0f, 0.0f}, {10.0f, 10.0f}}, blue), leftHalf);
    mixed.add(Box({{0.0f, 0.0f}, {10.0f, 10.0f}}, blue));
    Render(mixed, kSize, kClear);
    EXPECT_EQ(renderer->drawCalls(), 3);
}

TEST_F(RendererTest, TextDrawsInsideItsMeasuredBoxWithOutlineAndWeight) {
    DrawText text;
    text.rect = {{0.0f, 0.0f}, {200.0f, 100.0f}};
    text.utf8 = "Жим";
    text.pixelSize = 48.0f;
    text.colour = {1.0f, 1.0f, 1.0f, 1.0f};

    auto countAbove = [](const std::vector<uint8_t>& pixels, int channel, int threshold) {
        int count = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            count += pixels[i + size_t(channel)] > threshold;
        return count;
    };

    DrawList plain;
    plain.add(text);
    const auto thin = Render(plain, kSize, kClear);
    const int thinPixels = countAbove(thin, 0, 128);
    EXPECT_GT(thinPixels, 200);

    // Every lit pixel is inside the measured box around the centred line (with a pixel's edge).
    const glm::vec2 measured = MeasureText(FontId::Body, 48.0f, "Жим");
    const float left = 100.0f - measured.x * 0.5f - 2.0f;
    const float right = 100.0f + measured.x * 0.5f + 2.0f;
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x)
            if (At(thin, kSize, x, y).r > 0) {
                ASSERT_GE(float(x), left) << "lit pixel at " << x << "," << y;
                ASSERT_LE(float(x), right) << "lit pixel at " << x << "," << y;
            }

    // Weight thickens the strokes; an outline rings them in its own colour.
    text.weight = 2.0f;
    text.outlineWidth = 3.0f;
    text.outline = {1.0f, 0.0f, 0.0f, 1.0f};
    DrawList bold;
    bold.add(text);
    const auto heavy = Render(bold, kSize, kClear);
    EXPECT_GT(countAbove(heavy, 1, 128), thinPixels * 5 / 4);  // white face, grown
    const int ring = countAbove(heavy, 0, 200) - countAbove(heavy, 1, 200);
    EXPECT_GT(ring, thinPixels / 2);  // pure red: the outline
}

TEST_F(RendererTest, ReadsPixelsTopRowFirst) {
    const Colour green{0.0f, 1.0f, 0.0f, 1.0f};
    DrawList list;
    list.add(Box({{0.0f, 90.0f}, {200.0f, 100.0f}}, green));  // the frame's top ten rows
    const auto pixels = Render(list, kSize, kClear);
    ASSERT_EQ(pixels.size(), size_t(kSize.x * kSize.y * 4));
    EXPECT_EQ(pixels[1], 255);                    // first row stored: green
    EXPECT_EQ(pixels[pixels.size() - 4 + 1], 0);  // last row stored: clear
}

// The renderer keeps the GL state it set from frame to frame; what others set in between must
// not leave it drawing with state it did not ask for.
TEST_F(RendererTest, StateSetByOthersBetweenFramesLeavesThePictureAsItWas) {
    DrawList list;
    list.add(Box({{20.0f, 20.0f}, {120.0f, 60.0f}}, {0.2f, 0.6f, 0.9f, 1.0f}));
    const auto alone = Render(list, kSize, kClear);

    {
        // Another renderer's frame of another size binds its own program, whose size uniform
        // differs.
        Renderer other;
        const glm::ivec2 small(40, 30);
        context->Resize(small);
        other.BeginFrame(small, kClear);
        other.DrawUi(list);
        other.EndFrame();
        EXPECT_EQ(Render(list, kSize, kClear), alone) << "after another renderer's frame";
    }

    // State set directly, and said so.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    renderer->ForgetGlState();
    EXPECT_EQ(Render(list, kSize, kClear), alone) << "after state set behind its back";
}

TEST_F(RendererTest, MisuseThrows) {
    DrawList list;
    EXPECT_THROW(renderer->DrawUi(list), std::logic_error);
    EXPECT_THROW(renderer->EndFrame(), std::logic_error);
    EXPECT_THROW(renderer->BeginFrame({0, 10}, kClear), std::logic_error);
    renderer->BeginFrame(kSize, kClear);
    EXPECT_THROW(renderer->BeginFrame(kSize, kClear), std::logic_error);
    renderer->EndFrame();
    EXPECT_THROW(Renderer::SavePng("x.png", {4, 4}, std::vector<uint8_t>(10)),
                 std::invalid_argument);
    EXPECT_FALSE(Renderer::SavePng("/nonexistent-folder/x.png", {1, 1}, std::vector<uint8_t>(4)));
}

}  // namespace
}  // namespace engine
