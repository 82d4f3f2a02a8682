#pragma once
// Console lines with colour tags, laid out for the immediate interface: "<color=#RRGGBB>" (or
// "#RRGGBBAA", or a colour name such as "red") opens a colour, "</color>" closes the latest.
// A closing tag with nothing open is shown as written; an open colour runs to the line's end.
// Lines wrap at blanks, and a word wider than the width breaks between characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ImDrawList;
struct ImFont;

namespace DeveloperConsole::GUI {

struct TextPiece {
    float x = 0.0f;  // pixels from the left of the text
    int line = 0;
    std::string text;
    uint32_t colour = 0;  // packed as the interface packs colours
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    int lines = 1;
    float height = 0.0f;  // lines × the font's line height at the size
};

// Lays out `text` at `pixels` within `width` pixels; untagged text takes `colour`.
TextLayout LayoutColouredText(std::string_view text, ImFont& font, float pixels, float width,
                              uint32_t colour);
// Draws a layout with its top left at (x, y); only the lines that reach into the band from
// `visibleTop` to `visibleBottom` are drawn.
void DrawColouredText(ImDrawList& list, ImFont& font, float pixels, float x, float y,
                      const TextLayout& layout, float visibleTop = -1e30f,
                      float visibleBottom = 1e30f);
// The text without its colour tags, as it is shown.
std::string StripTags(std::string_view text);

}  // namespace DeveloperConsole::GUI
