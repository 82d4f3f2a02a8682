/*
 * Reads a TrueType file through stb_truetype, turning its font units into ems and its outlines
 * into distance fields. The constructor sets up the rasteriser's font record and works out the
 * line metrics once; the later queries use that record and the same unit scale. The record points
 * into _bytes instead of copying it, so the bytes must stay in place and unchanged for as long as
 * the face lives.
 */
#include "engine/text/font_face.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/core.h>

// The font rasteriser is compiled here, privately, so that no other file sees its names.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

struct FontFace::Data {
    stbtt_fontinfo info;
};

std::unique_ptr<FontFace> FontFace::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(fmt::format("cannot read font {}", path));
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // passes here and is refused by the constructor.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    return std::make_unique<FontFace>(std::move(bytes), path);
}

FontFace::FontFace(std::vector<uint8_t> bytes, std::string path)
    : _bytes(std::move(bytes)), _path(std::move(path)), _data(std::make_unique<Data>()) {
    // Data too short to hold a header becomes -1 without the rasteriser looking at it. Index 0
    // picks the first font.
    const int offset = _bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(_bytes.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&_data->info, _bytes.data(), offset))
        throw std::runtime_error(fmt::format("{} is not a TrueType font", _path));

    // One em mapped to one pixel gives ems per font unit: at 2048 units to the em, an ascent of
    // 1536 becomes 0.75.
    _unitsToEm = stbtt_ScaleForMappingEmToPixels(&_data->info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&_data->info, &ascent, &descent, &lineGap);
    _ascent = float(ascent) * _unitsToEm;
    _descent = float(descent) * _unitsToEm;
    _lineGap = float(lineGap) * _unitsToEm;

    // The height of a capital H, for centring a line on what the eye sees; icon fonts have no H,
    // so their ascent stands in.
    _capHeight = _ascent;
    const int h = stbtt_FindGlyphIndex(&_data->info, 'H');
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Glyph 0 is the missing-character box, whose height would mislead, so it is skipped. H stands
    // on the baseline, which makes the top of its box its height.
    if (h != 0 && stbtt_GetGlyphBox(&_data->info, h, &x0, &y0, &x1, &y1))
        _capHeight = float(y1) * _unitsToEm;
}

// Defined here because the unique_ptr needs the complete Data to delete it.
FontFace::~FontFace() = default;

int FontFace::glyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&_data->info, int(codepoint));
}

float FontFace::advance(int glyph) const {
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&_data->info, glyph, &advance, &leftBearing);
    return float(advance) * _unitsToEm;
}

// Takes glyph indices, not code points; a negative result draws the pair together.
float FontFace::kerning(int left, int right) const {
    return float(stbtt_GetGlyphKernAdvance(&_data->info, left, right)) * _unitsToEm;
}

GlyphSdf FontFace::BakeSdf(int glyph) const {
    GlyphSdf sdf;
    const float scale = _unitsToEm * kSdfEmPixels;
    // 128 / 16 = 8 steps of brightness per baked pixel: 3 pixels inside the outline reads 128 + 24
    // = 152, and 16 pixels outside reaches 0.
    const float pixelsPerUnit = float(kSdfEdgeValue) / float(kSdfSpread);
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* pixels =
        stbtt_GetGlyphSDF(&_data->info, scale, glyph, kSdfSpread, uint8_t(kSdfEdgeValue),
                          pixelsPerUnit, &width, &height, &xoff, &yoff);
    // A glyph with no outline yields no bitmap; the empty result has width and height 0, which the
    // atlas takes as nothing to place.
    if (!pixels) return sdf;
    sdf.width = width;
    sdf.height = height;
    sdf.left = float(xoff);
    // The rasteriser counts y downwards from the baseline, so an offset of -50 means the top edge
    // is 50 pixels above it.
    sdf.top = -float(yoff);
    sdf.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
    // The buffer belongs to the rasteriser's allocator, so it is copied first and then handed
    // back.
    stbtt_FreeSDF(pixels, nullptr);
    return sdf;
}

}  // namespace engine
