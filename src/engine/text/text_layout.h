#pragma once
// Laying text out in lines: UTF-8 decoding, kerning, breaks at '\n', word wrap and alignment.
// Knows no GL, so layout code and hit tests measure text exactly as the renderer draws it.

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/draw_list.h"

namespace engine {

struct PlacedGlyph {
    int glyph = 0;        // in the layout's font
    glm::vec2 pen{0.0f};  // pixels: where the glyph's origin sits on its baseline
};

struct TextLayout {
    FontId font = FontId::Body;
    float pixelSize = 0.0f;
    std::vector<PlacedGlyph> glyphs;  // spaces included; they have no outline to draw
    glm::vec2 size{0.0f};             // pixels: the longest line by every line's height
    int lines = 0;
};

// The size a text takes: the width of its longest line and its number of lines times the line
// height. With a positive `wrapWidth`, lines also break at spaces so that they fit that width;
// a single word wider than that stays whole on its own line. Empty text, or a pixel size that
// isn't positive, measures 0 by 0.
glm::vec2 MeasureText(FontId font, float pixelSize, std::string_view utf8, float wrapWidth = 0.0f);

// A text's glyphs, broken into lines, before they are placed: what depends only on its string,
// its font and, when it wraps, its wrap width in ems. A text that moves, or is aligned or sized
// otherwise without wrapping, keeps its shape and is only placed again.
struct TextShape {
    struct Glyph {
        int glyph = 0;
        float kerning = 0.0f;  // ems, added to the pen before the glyph; unused for a line's first
        float advance = 0.0f;  // ems
    };
    struct Line {
        size_t begin = 0;  // into glyphs
        size_t end = 0;
        float width = 0.0f;  // ems
    };
    FontId font = FontId::Body;
    float wrapWidth = 0.0f;     // ems; 0 when it doesn't wrap
    std::vector<Glyph> glyphs;  // line by line, without the characters no line shows
    std::vector<Line> lines;
};

// The wrap width in ems that `text` is shaped for: 0 when it doesn't wrap or has no size.
float WrapWidthOf(const DrawText& text);
// Shapes `text` (its pixel size only sets the wrap width); `shape` keeps its storage.
void ShapeText(const DrawText& text, TextShape& shape);
// Places a shape made of `text` (or of a text that differs from it in rect, alignment or pixel
// size only, where the wrap width is the same): exactly what LayoutText gives for `text`.
void PlaceText(const TextShape& shape, const DrawText& text, TextLayout& layout);

// Places every glyph of `text` inside its rect. Lines align one by one on the horizontal
// alignment. Vertically, Top puts the first line's top at the rect's top, Bottom puts the last
// line's bottom at the rect's bottom, and Middle centres the capital letters of the block (from
// the first line's cap height to the last line's baseline), which is what looks centred on a
// button. Text may overflow its rect; clipping is the draw list's business.
TextLayout LayoutText(const DrawText& text);

}  // namespace engine
