/*
 * Packs baked glyphs into one square, single-byte image and remembers where each went. Glyphs fill
 * a shelf from left to right, and a new shelf starts below the tallest glyph of the last. Find
 * bakes a glyph on its first request and widens a range of changed rows, which TakeChangedRows
 * hands over and clears so that a caller can copy just those rows.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/text/fonts.h"

namespace engine {

namespace {

// Empty pixels between glyphs, so that filtering never picks up a neighbour.
constexpr int kGap = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(int size) : _size(size) {
    // Refused before the pixels are allocated; the largest size, 8192, takes 67,108,864 bytes.
    if (size < 64 || size > 8192) throw std::invalid_argument(fmt::format("atlas size {}", size));
    _pixels.assign(size_t(size) * size_t(size), 0);
}

const AtlasGlyph* GlyphAtlas::Find(FontId font, int glyph) {
    const auto key = std::make_pair(font, glyph);
    const auto found = _glyphs.find(key);
    if (found != _glyphs.end()) return &found->second;
    // Once one glyph has failed to fit, new ones get null without being baked, even smaller ones;
    // those already placed are still found above.
    if (_full) return nullptr;

    const GlyphSdf sdf = Font(font).BakeSdf(glyph);
    AtlasGlyph placed;
    // A glyph without an outline takes no room but is stored all the same, so it isn't baked
    // again.
    if (sdf.width > 0 && sdf.height > 0) {
        // In a 512 atlas with the shelf filled to 480, a 40-wide glyph needs 521 and opens a new
        // shelf.
        if (_shelfX + sdf.width + kGap > _size) {
            _shelfY += _shelfHeight + kGap;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (sdf.width + kGap > _size || _shelfY + sdf.height + kGap > _size) {
            _full = true;
            return nullptr;
        }
        const int x = _shelfX + kGap;
        const int y = _shelfY + kGap;
        // Copied row by row, since a row of the atlas is longer than a row of the glyph.
        for (int row = 0; row < sdf.height; ++row)
            std::memcpy(&_pixels[size_t(y + row) * size_t(_size) + size_t(x)],
                        &sdf.pixels[size_t(row) * size_t(sdf.width)], size_t(sdf.width));
        _shelfX += sdf.width + kGap;
        _shelfHeight = std::max(_shelfHeight, sdf.height);

        // Equal ends mean nothing is waiting. Otherwise the range grows to cover both: rows 1 to
        // 50 and then 52 to 91 become first 1, count 91, with the gap row included.
        if (_changedFirst == _changedEnd) {
            _changedFirst = y;
            _changedEnd = y + sdf.height;
        } else {
            _changedFirst = std::min(_changedFirst, y);
            _changedEnd = std::max(_changedEnd, y + sdf.height);
        }

        const float texel = 1.0f / float(_size);
        placed.uvMin = glm::vec2(float(x), float(y)) * texel;
        placed.uvMax = glm::vec2(float(x + sdf.width), float(y + sdf.height)) * texel;
        placed.offset = glm::vec2(sdf.left, sdf.top);
        placed.size = glm::vec2(float(sdf.width), float(sdf.height));
    }
    return &_glyphs.emplace(key, placed).first->second;
}

bool GlyphAtlas::TakeChangedRows(int& first, int& count) {
    // With nothing changed, first and count are left untouched.
    if (_changedFirst == _changedEnd) return false;
    first = _changedFirst;
    count = _changedEnd - _changedFirst;
    _changedFirst = _changedEnd = 0;
    return true;
}

}  // namespace engine
