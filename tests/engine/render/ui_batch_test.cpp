/*
 * Checks what a UiBatcher makes of a DrawList: the vertices, indices and batches that Build leaves
 * behind, compared on the CPU with no GL context. Box and Words supply commands with outline and
 * shadow set, and each test adds them to a list, with or without a clip rect, and builds it. Every
 * Build also takes a GlyphAtlas, which outlives the call and holds the glyphs baked so far. A
 * batcher may be built repeatedly, and its accessors then describe the latest list. The last test
 * fills an atlas by itself, without a batcher.
 */
#include "engine/render/ui_batch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/text/fonts.h"

namespace engine {
namespace {

DrawShape Box(float x, float y) {
    DrawShape shape;
    shape.rect = {{x, y}, {x + 100.0f, y + 50.0f}};
    shape.cornerRadius = 12.0f;
    shape.outlineWidth = 3.0f;
    shape.shadowOffset = 4.0f;
    shape.shadowSoftness = 6.0f;
    return shape;
}

DrawText Words(const char* utf8, FontId font = FontId::Body) {
    DrawText text;
    text.rect = {{0.0f, 0.0f}, {300.0f, 60.0f}};
    text.utf8 = utf8;
    text.font = font;
    text.outlineWidth = 2.0f;
    text.shadowOffset = 3.0f;
    text.weight = 1.5f;
    return text;
}

TEST(UiBatcher, OneBatchPerRunOfCommandsWithTheSameClip) {
    GlyphAtlas atlas;
    UiBatcher batcher;
    const PixelRect left{{0.0f, 0.0f}, {100.0f, 100.0f}};
    const PixelRect right{{100.0f, 0.0f}, {200.0f, 100.0f}};

    DrawList mixed;
    mixed.add(Box(0, 0));
    mixed.add(Words("Gym Жим"));
    mixed.add(Box(10, 10));
    // A second font in the list must not split the batch either; only the clip does.
    mixed.add(Words("\xee\xa2\xb8", FontId::Icons));
    batcher.Build(mixed, atlas);
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_FALSE(batcher.batches()[0].clipped);
    EXPECT_EQ(batcher.batches()[0].indexCount, batcher.indices().size());

    // Five commands make four runs: left (two commands), right, left, no clip. The second left run
    // stays apart from the first, since merging them would change the drawing order around the
    // right one.
    DrawList clipped;
    clipped.add(Box(0, 0), left);
    clipped.add(Words("a"), left);
    clipped.add(Box(0, 0), right);
    clipped.add(Box(0, 0), left);
    clipped.add(Box(0, 0));
    batcher.Build(clipped, atlas);
    ASSERT_EQ(batcher.batches().size(), 4u);
    EXPECT_EQ(batcher.batches()[0].clip.max, left.max);
    EXPECT_EQ(batcher.batches()[1].clip.min, right.min);
    EXPECT_FALSE(batcher.batches()[3].clipped);
    // The batches must tile the index buffer in order, with no gap or overlap: each starts where
    // the counts before it add up to, and the last ends at the buffer's end.
    uint32_t next = 0;
    for (const UiBatch& batch : batcher.batches()) {
        EXPECT_EQ(batch.firstIndex, next);
        next += batch.indexCount;
    }
    EXPECT_EQ(next, batcher.indices().size());
}

TEST(UiBatcher, SkipsWhatCannotShow) {
    GlyphAtlas atlas;
    UiBatcher batcher;
    DrawList list;
    DrawShape empty = Box(0, 0);
    empty.fill = 0.0f;
    list.add(empty);
    DrawShape flat = Box(0, 0);
    flat.rect.max.y = flat.rect.min.y;
    list.add(flat);
    // A space has a glyph but no ink, so it must add no vertices.
    list.add(Words(" "));
    // A clip rect with no area hides its commands; it is not "no clip".
    list.add(Box(0, 0), PixelRect{{50.0f, 50.0f}, {50.0f, 80.0f}});
    batcher.Build(list, atlas);
    EXPECT_TRUE(batcher.batches().empty());
    EXPECT_TRUE(batcher.vertices().empty());
}

TEST(UiBatcher, ThrowsForACommandPastTheList) {
    GlyphAtlas atlas;
    UiBatcher batcher;
    DrawList list;
    list.add(Box(0, 0));
    // Pushed straight into commands, because add would store the shape or text along with it. The
    // list holds one shape and no texts, so text 0 is already past the end, as shape 1 is below.
    list.commands.push_back({DrawCommand::Kind::Text, 0, {}});
    EXPECT_THROW(batcher.Build(list, atlas), std::out_of_range);
    list.commands.back() = {DrawCommand::Kind::Shape, 1, {}};
    EXPECT_THROW(batcher.Build(list, atlas), std::out_of_range);
}

TEST(UiBatcher, BakesEachGlyphOnce) {
    GlyphAtlas atlas;
    UiBatcher batcher;
    DrawList list;
    list.add(Words("abcabc"));
    batcher.Build(list, atlas);
    // Six letters, three distinct glyphs; weight, outline and shadow need no glyphs of their own.
    EXPECT_EQ(atlas.glyphCount(), 3);
    int first = 0, count = 0;
    EXPECT_TRUE(atlas.TakeChangedRows(first, count));
    EXPECT_GT(count, 0);
    // TakeChangedRows above also cleared the record of changes, so a rebuild that bakes nothing
    // new has none to report.
    batcher.Build(list, atlas);
    EXPECT_EQ(atlas.glyphCount(), 3);
    EXPECT_FALSE(atlas.TakeChangedRows(first, count));
}

// A batcher that built one list and then another gives, for the second, exactly what a batcher
// that never saw the first gives: texts kept whole, kept in shape and only placed again, or laid
// out afresh.
TEST(UiBatcher, KeptTextsGiveWhatLayingOutAfreshGives) {
    // The change is applied before the texts are added, so a case alters the finished list. Only
    // the wrapped text is clipped, and it sits between the other two.
    auto list = [](auto change) {
        DrawList built;
        DrawText wrapped = Words("a few words that wrap in a narrow rect");
        wrapped.wrap = true;
        wrapped.rect.max.x = 120.0f;
        DrawText plain = Words("Ta 1,234 AV");
        plain.horizontal = HorizontalAlign::Left;
        DrawText icons = Words("\xee\xa1\xbd", FontId::Icons);
        change(wrapped, plain, icons);
        built.add(plain);
        built.add(wrapped, PixelRect{{0.0f, 0.0f}, {200.0f, 200.0f}});
        built.add(icons);
        return built;
    };
    using Change = void (*)(DrawText&, DrawText&, DrawText&);
    // The cases must capture nothing, as only such lambdas convert to a plain function pointer.
    const std::vector<std::pair<const char*, Change>> cases = {
        {"moved by a fraction of a pixel",
         [](DrawText& wrapped, DrawText& plain, DrawText& icons) {
             // Both corners move by the same amount, so the rect keeps its size and the line
             // breaks stay as they were.
             for (DrawText* text : {&wrapped, &plain, &icons}) {
                 text->rect.min += glm::vec2(13.37f, -0.3f);
                 text->rect.max += glm::vec2(13.37f, -0.3f);
             }
         }},
        {"aligned and sized otherwise",
         [](DrawText& wrapped, DrawText& plain, DrawText&) {
             plain.horizontal = HorizontalAlign::Right;
             plain.vertical = VerticalAlign::Top;
             plain.pixelSize = 21.5f;
             wrapped.vertical = VerticalAlign::Bottom;
         }},
        {"wrapped at another width",
         [](DrawText& wrapped, DrawText&, DrawText&) { wrapped.rect.max.x = 190.0f; }},
        {"coloured and outlined otherwise",
         [](DrawText&, DrawText& plain, DrawText& icons) {
             plain.colour = Colour(0.2f, 0.4f, 0.6f, 1.0f);
             plain.outlineWidth = 0.0f;
             icons.shadowOffset = 0.0f;
         }},
        {"another string",
         [](DrawText&, DrawText& plain, DrawText&) { plain.utf8 = "Ta 1,235 AV\n2"; }},
        {"nothing at all", [](DrawText&, DrawText& plain, DrawText&) { plain.utf8.clear(); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        // Both batchers share one atlas, so a glyph has the same place in it for both and the
        // vertices can be compared byte for byte.
        GlyphAtlas atlas;
        UiBatcher kept;
        kept.Build(list([](DrawText&, DrawText&, DrawText&) {}), atlas);
        const DrawList second = list(change);
        UiBatcher fresh;
        fresh.Build(second, atlas);
        // Guards against two empty results passing as equal; even the case that clears one string
        // leaves two texts to draw.
        ASSERT_FALSE(fresh.vertices().empty());
        for (int build = 0; build < 2; ++build) {  // changed, then once more as it is
            kept.Build(second, atlas);
            // Must stop the test on a mismatch, since memcmp below reads as many bytes from both
            // buffers.
            ASSERT_EQ(kept.vertices().size(), fresh.vertices().size());
            EXPECT_EQ(std::memcmp(kept.vertices().data(), fresh.vertices().data(),
                                  fresh.vertices().size() * sizeof(UiVertex)),
                      0);
            EXPECT_EQ(kept.indices(), fresh.indices());
            EXPECT_EQ(kept.batches().size(), fresh.batches().size());
        }
    }
}

TEST(GlyphAtlas, LeavesGlyphsOutWhenFull) {
    GlyphAtlas atlas(256);  // a few glyphs' worth
    const FontFace& face = Font(FontId::Body);
    int placed = 0;
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        if (atlas.Find(FontId::Body, face.glyph(c))) ++placed;
    // Some letters must fit and some must not, or the test would not reach the full atlas.
    EXPECT_GT(placed, 2);
    EXPECT_LT(placed, 26);
    EXPECT_NE(atlas.Find(FontId::Body, face.glyph(U'A')), nullptr);  // still there
}

}  // namespace
}  // namespace engine
