/*
 * Checks the size MeasureText reports and the pen positions LayoutText gives each glyph, using the
 * real fonts. Expected values are worked out from the font's own metrics, which are per unit of
 * text size and so are multiplied by the pixel size. Y grows upwards: the top of a rect is max.y,
 * and later lines have smaller pen.y. Newlines take no place in the glyph list, so glyph indices
 * run straight on from one line to the next.
 */
#include "engine/text/text_layout.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/text/fonts.h"

namespace engine {
namespace {

// Text() lays out at this size and LineHeight() scales by it, so the two agree only while both use
// it.
constexpr float kSize = 40.0f;

float LineHeight() {
    return Font(FontId::Body).lineHeight() * kSize;
}

// Where the pen stands after a line's last glyph.
float LineEnd(const TextLayout& layout, size_t lastGlyph) {
    // The index counts through the whole layout, not within a line, and must be in range.
    const PlacedGlyph& glyph = layout.glyphs[lastGlyph];
    return glyph.pen.x + Font(layout.font).advance(glyph.glyph) * layout.pixelSize;
}

// Leaves font and wrap at their defaults. The tests count on those being the body font and no
// wrapping, and set the fields themselves when they need something else.
DrawText Text(std::string utf8, PixelRect rect, HorizontalAlign horizontal,
              VerticalAlign vertical) {
    DrawText text;
    text.utf8 = std::move(utf8);
    text.rect = rect;
    text.pixelSize = kSize;
    text.horizontal = horizontal;
    text.vertical = vertical;
    return text;
}

TEST(MeasureText, CountsLinesAndKerns) {
    // Empty text has no height either, not the height of one blank line.
    EXPECT_EQ(MeasureText(FontId::Body, kSize, ""), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(MeasureText(FontId::Body, kSize, "Gym").y, LineHeight());
    // The newline at the end opens a third, empty line, and that line counts towards the height.
    EXPECT_FLOAT_EQ(MeasureText(FontId::Body, kSize, "Gym\nЖим\n").y, 3.0f * LineHeight());
    // Twice the pixel size is twice the size.
    const glm::vec2 small = MeasureText(FontId::Body, 20.0f, "Treadmill");
    const glm::vec2 large = MeasureText(FontId::Body, 40.0f, "Treadmill");
    EXPECT_NEAR(large.x, 2.0f * small.x, 1e-3f);

    // "AV" sits tighter than its two letters' advances.
    const FontFace& face = Font(FontId::Body);
    // The sum without kerning. Asking for more than a whole pixel less keeps rounding from passing
    // as kerning.
    const float apart = (face.advance(face.glyph('A')) + face.advance(face.glyph('V'))) * kSize;
    EXPECT_LT(MeasureText(FontId::Body, kSize, "AV").x, apart - 1.0f);
}

TEST(MeasureText, WrapsAtSpacesThatWouldOverflow) {
    const float oneTwo = MeasureText(FontId::Body, kSize, "one two").x;
    // One pixel to spare: "one two" fits, and adding "three" does not.
    const float wrap = oneTwo + 1.0f;
    const glm::vec2 wrapped = MeasureText(FontId::Body, kSize, "one two three", wrap);
    EXPECT_FLOAT_EQ(wrapped.y, 2.0f * LineHeight());
    EXPECT_FLOAT_EQ(wrapped.x, oneTwo);  // the space it broke at counts on neither line

    // Runs of spaces at a break make no empty line; a word wider than the wrap stays whole.
    EXPECT_FLOAT_EQ(MeasureText(FontId::Body, kSize, "one two    three   ", wrap).y,
                    2.0f * LineHeight());
    const glm::vec2 word = MeasureText(FontId::Body, kSize, "extraordinarily");
    // Height is compared as well as width, so an overlong first word must not leave an empty line
    // above it.
    EXPECT_EQ(MeasureText(FontId::Body, kSize, "extraordinarily", 10.0f), word);
    EXPECT_FLOAT_EQ(MeasureText(FontId::Body, kSize, "a extraordinarily b", 10.0f).y,
                    3.0f * LineHeight());
    // No wrap width, no wrapping.
    EXPECT_FLOAT_EQ(MeasureText(FontId::Body, kSize, "one two three").y, LineHeight());
}

TEST(MeasureText, InvalidUtf8ShowsAsAMark) {
    // Comfortaa has no U+FFFD, so a broken sequence shows as a question mark.
    EXPECT_EQ(MeasureText(FontId::Body, kSize,
                          "a\xFF"
                          "b"),
              MeasureText(FontId::Body, kSize, "a?b"));
    // The last two bytes start a three-byte sequence that never ends; together they give one mark,
    // not two.
    EXPECT_EQ(MeasureText(FontId::Body, kSize, "a\xE2\x82"),
              MeasureText(FontId::Body, kSize, "a?"));

    // Random bytes never break layout.
    std::mt19937 random(7);
    // The fixed seed gives the same strings on each run, from 0 to 23 bytes long.
    for (int i = 0; i < 200; ++i) {
        std::string bytes(size_t(random() % 24), '\0');
        for (char& byte : bytes) byte = char(random() % 256);
        const glm::vec2 size = MeasureText(FontId::Body, kSize, bytes, 120.0f);
        EXPECT_TRUE(std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 0.0f);
    }
}

TEST(LayoutText, AlignsEachLineInTheRect) {
    const PixelRect rect{{100.0f, 200.0f}, {500.0f, 400.0f}};
    // Glyphs 0 to 2 are the first line and 3 to 9 the second, which is where the indices below
    // come from.
    const std::string twoLines = "Gym\nClients";  // 3 glyphs, newline, 7 glyphs
    const float gymWidth = MeasureText(FontId::Body, kSize, "Gym").x;
    const float clientsWidth = MeasureText(FontId::Body, kSize, "Clients").x;

    const TextLayout left =
        LayoutText(Text(twoLines, rect, HorizontalAlign::Left, VerticalAlign::Top));
    ASSERT_EQ(left.glyphs.size(), 10u);
    EXPECT_EQ(left.lines, 2);
    EXPECT_FLOAT_EQ(left.glyphs[0].pen.x, rect.min.x);
    EXPECT_FLOAT_EQ(left.glyphs[3].pen.x, rect.min.x);

    const TextLayout right =
        LayoutText(Text(twoLines, rect, HorizontalAlign::Right, VerticalAlign::Top));
    EXPECT_NEAR(LineEnd(right, 2), rect.max.x, 1e-3f);
    EXPECT_NEAR(LineEnd(right, 9), rect.max.x, 1e-3f);

    const TextLayout centre =
        LayoutText(Text(twoLines, rect, HorizontalAlign::Centre, VerticalAlign::Top));
    // The rect's middle is (100 + 500) / 2 = 300, and each line is centred by its own width.
    EXPECT_NEAR(centre.glyphs[0].pen.x, 300.0f - gymWidth * 0.5f, 1e-3f);
    EXPECT_NEAR(centre.glyphs[3].pen.x, 300.0f - clientsWidth * 0.5f, 1e-3f);
}

TEST(LayoutText, PlacesBaselinesByVerticalAlignment) {
    const FontFace& face = Font(FontId::Body);
    const PixelRect rect{{0.0f, 100.0f}, {400.0f, 300.0f}};

    const TextLayout top =
        LayoutText(Text("A\nB", rect, HorizontalAlign::Left, VerticalAlign::Top));
    // The first baseline lies one ascent below the top edge.
    EXPECT_NEAR(top.glyphs[0].pen.y, rect.max.y - face.ascent() * kSize, 1e-3f);
    EXPECT_NEAR(top.glyphs[1].pen.y, top.glyphs[0].pen.y - LineHeight(), 1e-3f);

    // The last line's descent rests on the rect's bottom.
    const TextLayout bottom =
        LayoutText(Text("A\nB", rect, HorizontalAlign::Left, VerticalAlign::Bottom));
    // The descent is negative, so subtracting it lifts the baseline above the bottom edge.
    EXPECT_NEAR(bottom.glyphs[1].pen.y, rect.min.y - face.descent() * kSize, 1e-3f);

    // One line in the middle: its capitals straddle the rect's centre line.
    const TextLayout middle =
        LayoutText(Text("PLAY", rect, HorizontalAlign::Left, VerticalAlign::Middle));
    // The middle is (100 + 300) / 2 = 200, and half the capital height above the baseline must
    // land there.
    EXPECT_NEAR(middle.glyphs[0].pen.y + face.capHeight() * kSize * 0.5f, 200.0f, 1e-3f);
}

TEST(LayoutText, WrapsToTheRectWidth) {
    DrawText text = Text("Clients pay more for a cleaner gym", {{0.0f, 0.0f}, {260.0f, 400.0f}},
                         HorizontalAlign::Left, VerticalAlign::Top);
    // With wrapping off the rect's width does not break the line, though the same text needs more
    // than one line once it is on.
    EXPECT_EQ(LayoutText(text).lines, 1);
    text.wrap = true;
    const TextLayout layout = LayoutText(text);
    EXPECT_GT(layout.lines, 1);
    EXPECT_LE(layout.size.x, 260.0f);
    for (size_t i = 0; i < layout.glyphs.size(); ++i)
        EXPECT_LE(LineEnd(layout, i), 260.0f + 1e-3f) << "glyph " << i;
}

TEST(LayoutText, IconsAreAddressedByCodepoint) {
    const FontFace& icons = Font(FontId::Icons);
    // Glyph 0 is a font's "missing" glyph, so any other number means the icon is there.
    EXPECT_NE(icons.glyph(0xE8B8), 0);  // settings
    // These three bytes are U+E8B8 in UTF-8.
    DrawText text = Text("\xee\xa2\xb8", {{0.0f, 0.0f}, {100.0f, 100.0f}}, HorizontalAlign::Centre,
                         VerticalAlign::Middle);
    text.font = FontId::Icons;
    const TextLayout layout = LayoutText(text);
    ASSERT_EQ(layout.glyphs.size(), 1u);
    EXPECT_EQ(layout.glyphs[0].glyph, icons.glyph(0xE8B8));
}

}  // namespace
}  // namespace engine
