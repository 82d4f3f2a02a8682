#pragma once
// One texture's worth of signed-distance glyphs from every font, baked when first drawn.
// Knows no GL: the renderer uploads the rows that changed.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/draw_list.h"

namespace engine {

struct AtlasGlyph {
    glm::vec2 uvMin{0.0f};   // texture coordinates of the bitmap's top-left corner
    glm::vec2 uvMax{0.0f};   // and of its bottom-right corner
    glm::vec2 offset{0.0f};  // baked pixels from the pen to the bitmap's top-left corner, y up
    glm::vec2 size{0.0f};    // baked pixels; zero for a glyph with nothing to draw
};

class GlyphAtlas {
public:
    // A square single-channel atlas. 2048 pixels hold about 700 glyphs of the baked size.
    explicit GlyphAtlas(int size = 2048);

    // The glyph's place in the atlas, baking it on first use. Null when the atlas is full:
    // that glyph is then left out of the drawing rather than breaking the frame.
    const AtlasGlyph* Find(FontId font, int glyph);

    int size() const { return _size; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }  // rows top first
    int glyphCount() const { return int(_glyphs.size()); }

    // The rows written since the last call, as [first, first + count); false when none were.
    bool TakeChangedRows(int& first, int& count);

private:
    int _size;
    std::vector<uint8_t> _pixels;
    std::map<std::pair<FontId, int>, AtlasGlyph> _glyphs;
    bool _full = false;
    // Shelf packing: glyphs go left to right along a shelf as tall as its tallest glyph.
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    int _changedFirst = 0;
    int _changedEnd = 0;
};

}  // namespace engine
