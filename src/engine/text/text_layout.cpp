/*
 * Turns a string into positioned glyphs in two steps: shaping works in ems, and placing multiplies
 * by the pixel size and aligns the lines inside a rect. Shape maps characters to glyphs,
 * BreakLines cuts them into index ranges, and RunWidth measures each range. MeasureText stops
 * there, while ShapeText copies the ranges into a reusable TextShape for PlaceText. A kept shape
 * must be filled by ShapeText before PlaceText reads it, and again when the string, font or wrap
 * width in ems changes.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/fonts.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

struct Line {
    // Indexes both arrays of Shaped, half open. The width comes from RunWidth in ems, and callers
    // multiply it by the pixel size.
    size_t begin = 0;  // into the glyph indices
    size_t end = 0;
    float width = 0.0f;  // pixels
};

// The text as the font's glyphs, with line breaks kept as they are.
struct Shaped {
    // Parallel to glyphs: index i names the same character in both, so a tab or line break is
    // replaced or kept but not removed.
    std::vector<char32_t> codepoints;
    std::vector<int> glyphs;
};

Shaped Shape(const FontFace& face, std::string_view utf8) {
    Shaped shaped;
    shaped.codepoints = DecodeUtf8(utf8);
    // A character the font lacks shows as U+FFFD, else '?', else the font's own missing box.
    int missing = face.glyph(kReplacementCharacter);
    if (missing == 0) missing = face.glyph('?');
    shaped.glyphs.reserve(shaped.codepoints.size());
    for (char32_t& codepoint : shaped.codepoints) {
        if (codepoint == '\t') codepoint = ' ';
        // Line breaks get 0 as a placeholder to keep the arrays aligned. It is not drawn: '\n'
        // lies outside the line ranges and '\r' is skipped.
        int glyph = codepoint == '\n' || codepoint == '\r' ? 0 : face.glyph(codepoint);
        if (glyph == 0 && codepoint != '\n' && codepoint != '\r') glyph = missing;
        shaped.glyphs.push_back(glyph);
    }
    return shaped;
}

bool IsSpace(char32_t codepoint) {
    // Tabs became spaces in Shape, so this one test covers both.
    return codepoint == ' ';
}
bool IsSkipped(char32_t codepoint) {
    return codepoint == '\r';
}

// The pen's travel across glyphs [begin, end), kerning included.
float RunWidth(const FontFace& face, const Shaped& shaped, size_t begin, size_t end) {
    float width = 0.0f;
    // -1 means no glyph yet, so a run's first glyph gets no kerning. A skipped '\r' leaves it
    // alone, and the glyphs on either side still kern as a pair.
    int previous = -1;
    for (size_t i = begin; i < end; ++i) {
        if (IsSkipped(shaped.codepoints[i])) continue;
        const int glyph = shaped.glyphs[i];
        if (previous >= 0) width += face.kerning(previous, glyph);
        width += face.advance(glyph);
        previous = glyph;
    }
    return width;
}

// Splits the text into lines at '\n' and, with a positive wrap width (in ems), at the last space
// that lets a line fit. The space a line wraps at belongs to no line.
std::vector<Line> BreakLines(const FontFace& face, const Shaped& shaped, float wrapWidth) {
    std::vector<Line> lines;
    const size_t count = shaped.codepoints.size();
    if (count == 0) return lines;
    size_t paragraph = 0;
    // The bound is inclusive so that a trailing '\n' opens a last, empty line: "a\n" gives the
    // ranges [0, 1) and [2, 2).
    while (paragraph <= count) {
        size_t paragraphEnd = paragraph;
        while (paragraphEnd < count && shaped.codepoints[paragraphEnd] != '\n') ++paragraphEnd;

        size_t lineBegin = paragraph;
        size_t fitEnd = lineBegin;  // where the line ends if it breaks at its last fitting space
        // False until the line has taken its first word. That word is accepted whatever its width,
        // so an overlong word can't stop the loop from advancing.
        bool fitted = false;
        size_t wordEnd = lineBegin;
        while (true) {
            while (wordEnd < paragraphEnd && !IsSpace(shaped.codepoints[wordEnd])) ++wordEnd;
            const float width = RunWidth(face, shaped, lineBegin, wordEnd);
            // With glyphs one em wide, no kerning and a wrap width of 5, "aa bb cc" measures 2,
            // then 5, which still fits, then 8. The line [0, 5) is pushed and the next starts at
            // index 6, with "cc".
            if (wrapWidth > 0.0f && fitted && width > wrapWidth) {
                lines.push_back({lineBegin, fitEnd, RunWidth(face, shaped, lineBegin, fitEnd)});
                lineBegin = fitEnd;
                while (lineBegin < paragraphEnd && IsSpace(shaped.codepoints[lineBegin]))
                    ++lineBegin;
                if (lineBegin >= paragraphEnd) break;  // only spaces were left over
                wordEnd = lineBegin;
                fitted = false;
                continue;
            }
            fitEnd = wordEnd;
            fitted = true;
            // The paragraph's last line is pushed here even when it is empty, so blank lines keep
            // their height.
            if (wordEnd >= paragraphEnd) {
                lines.push_back({lineBegin, paragraphEnd, width});
                break;
            }
            ++wordEnd;  // past the space, to the next word
        }
        paragraph = paragraphEnd + 1;
    }
    return lines;
}

}  // namespace

glm::vec2 MeasureText(FontId font, float pixelSize, std::string_view utf8, float wrapWidth) {
    // Written as a negation so that NaN is turned away too, before it is used as a divisor.
    if (!(pixelSize > 0.0f)) return glm::vec2(0.0f);
    const FontFace& face = Font(font);
    const Shaped shaped = Shape(face, utf8);
    const std::vector<Line> lines = BreakLines(face, shaped, wrapWidth / pixelSize);
    float width = 0.0f;
    for (const Line& line : lines) width = std::max(width, line.width);
    return glm::vec2(width, float(lines.size()) * face.lineHeight()) * pixelSize;
}

float WrapWidthOf(const DrawText& text) {
    // A wrapping text whose rect has no width also gives 0, which BreakLines takes as no wrapping.
    return text.wrap && text.pixelSize > 0.0f ? text.rect.size().x / text.pixelSize : 0.0f;
}

void ShapeText(const DrawText& text, TextShape& shape) {
    shape.font = text.font;
    shape.wrapWidth = WrapWidthOf(text);
    shape.glyphs.clear();
    shape.lines.clear();
    if (text.pixelSize <= 0.0f) return;
    const FontFace& face = Font(text.font);
    const Shaped shaped = Shape(face, text.utf8);
    for (const Line& line : BreakLines(face, shaped, shape.wrapWidth)) {
        // The range is renumbered for shape.glyphs, which leaves out line breaks and the spaces
        // wrapped at. For "a\nb" the second line is [2, 3) in the shaped text but [1, 2) here.
        TextShape::Line kept{shape.glyphs.size(), shape.glyphs.size(), line.width};
        int previous = -1;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (IsSkipped(shaped.codepoints[i])) continue;
            const int glyph = shaped.glyphs[i];
            // Follows the same pairing as RunWidth, so the advances and kerning kept here add up
            // to the line's width. Change both together or alignment drifts.
            const float kerning = previous >= 0 ? face.kerning(previous, glyph) : 0.0f;
            shape.glyphs.push_back({glyph, kerning, face.advance(glyph)});
            previous = glyph;
        }
        kept.end = shape.glyphs.size();
        shape.lines.push_back(kept);
    }
}

void PlaceText(const TextShape& shape, const DrawText& text, TextLayout& layout) {
    layout.font = text.font;
    layout.pixelSize = text.pixelSize;
    layout.glyphs.clear();
    layout.size = glm::vec2(0.0f);
    layout.lines = 0;
    if (text.pixelSize <= 0.0f || shape.lines.empty()) return;

    const FontFace& face = Font(text.font);
    const float em = text.pixelSize;
    const std::vector<TextShape::Line>& lines = shape.lines;
    const float lineHeight = face.lineHeight() * em;
    float widest = 0.0f;
    for (const TextShape::Line& line : lines) widest = std::max(widest, line.width * em);
    layout.lines = int(lines.size());
    layout.size = glm::vec2(widest, float(lines.size()) * lineHeight);

    // The first line's baseline.
    const float lineCount = float(lines.size());
    // Half the line gap goes above the first line, so the block's top edge sits higher than the
    // ascent alone would put it.
    const float aboveFirstBaseline = (face.lineGap() * 0.5f + face.ascent()) * em;
    float baseline = 0.0f;
    switch (text.vertical) {
        case VerticalAlign::Top:
            baseline = text.rect.max.y - aboveFirstBaseline;
            break;
        case VerticalAlign::Bottom:
            // Finds the block's top by stacking its full height on the rect's bottom edge, then
            // comes down to the first baseline.
            baseline = text.rect.min.y + layout.size.y - aboveFirstBaseline;
            break;
        case VerticalAlign::Middle: {
            // With a cap height of 0.7, a line height of 1.2, 10 pixels per em and two lines, this
            // is 7 + 12 = 19. In a rect from 0 to 100 the baselines fall at 52.5 and 40.5, so the
            // capitals span 40.5 to 59.5, centred on 50.
            const float capsHeight = face.capHeight() * em + (lineCount - 1.0f) * lineHeight;
            baseline = (text.rect.min.y + text.rect.max.y) * 0.5f + capsHeight * 0.5f -
                       face.capHeight() * em;
            break;
        }
    }

    for (const TextShape::Line& line : lines) {
        const float width = line.width * em;
        float x = text.rect.min.x;
        if (text.horizontal == HorizontalAlign::Centre)
            x = (text.rect.min.x + text.rect.max.x - width) * 0.5f;
        else if (text.horizontal == HorizontalAlign::Right)
            x = text.rect.max.x - width;

        for (size_t i = line.begin; i < line.end; ++i) {
            const TextShape::Glyph& glyph = shape.glyphs[i];
            // Kerning moves the pen before the glyph is stored, and the advance moves it
            // afterwards.
            if (i > line.begin) x += glyph.kerning * em;
            layout.glyphs.push_back({glyph.glyph, glm::vec2(x, baseline)});
            x += glyph.advance * em;
        }
        // Y points up, so the next line is at a smaller y.
        baseline -= lineHeight;
    }
}

TextLayout LayoutText(const DrawText& text) {
    TextShape shape;
    ShapeText(text, shape);
    TextLayout layout;
    PlaceText(shape, text, layout);
    return layout;
}

}  // namespace engine
