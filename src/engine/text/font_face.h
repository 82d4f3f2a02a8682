#pragma once
// One TrueType font file: its metrics, kerning and signed-distance glyphs.
// All lengths are in ems (multiply by the pixel size) unless a name says pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Glyphs are baked at this em size, with this many pixels of distance field around their outline.
// The distance field reaches kSdfSpread baked pixels to either side of the outline, which is what
// limits outline width plus weight on screen to kSdfSpread * pixelSize / kSdfEmPixels.
inline constexpr float kSdfEmPixels = 64.0f;
inline constexpr int kSdfSpread = 16;
// The byte that lies exactly on the outline; inside is brighter.
inline constexpr int kSdfEdgeValue = 128;

// A glyph's distance field: one byte per pixel, rows top first.
struct GlyphSdf {
    int width = 0;  // baked pixels; 0 for a glyph with no outline (a space)
    int height = 0;
    float left = 0.0f;  // baked pixels from the pen to the bitmap's left edge
    float top = 0.0f;   // baked pixels from the baseline up to the bitmap's top edge
    std::vector<uint8_t> pixels;
};

class FontFace {
public:
    // Reads a .ttf file. Throws std::runtime_error when it can't be read or isn't a font.
    static std::unique_ptr<FontFace> Load(const std::string& path);

    FontFace(std::vector<uint8_t> bytes, std::string path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return _path; }

    // The glyph for a code point, or 0 (the font's "missing" box) when the font has none.
    int glyph(char32_t codepoint) const;
    bool hasGlyph(char32_t codepoint) const { return glyph(codepoint) != 0; }

    float advance(int glyph) const;
    float kerning(int left, int right) const;   // added to the left glyph's advance
    float ascent() const { return _ascent; }    // above the baseline, positive
    float descent() const { return _descent; }  // below the baseline, negative
    float lineGap() const { return _lineGap; }
    float lineHeight() const { return _ascent - _descent + _lineGap; }
    float capHeight() const { return _capHeight; }

    GlyphSdf BakeSdf(int glyph) const;

private:
    struct Data;
    std::vector<uint8_t> _bytes;
    std::string _path;
    std::unique_ptr<Data> _data;
    float _unitsToEm = 0.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    float _capHeight = 0.0f;
};

}  // namespace engine
