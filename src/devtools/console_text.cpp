/*
 * Turns console text with colour tags into positioned pieces and draws them. Runs removes the tags
 * and splits the text into stretches of one colour, LayoutColouredText measures those word by word
 * and wraps them into pieces with an x, a line number and a colour, and DrawColouredText paints a
 * finished layout without measuring it again. StripTags also goes through Runs, so plain and drawn
 * text agree on what counts as a tag.
 */
#include "devtools/console_text.h"

#include <algorithm>

#include <imgui.h>

namespace DeveloperConsole::GUI {

namespace {

struct Run {
    std::string text;
    uint32_t colour;
};

// Gives -1 for anything but a hex digit, on which ReadColour rejects the whole value.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The colour an opening tag's value names, or false.
bool ReadColour(std::string_view value, uint32_t& colour) {
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static const Named kNames[] = {{"red", 0xFF0000},    {"green", 0x00FF00}, {"blue", 0x0000FF},
                                   {"yellow", 0xFFEB04}, {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF},
                                   {"white", 0xFFFFFF},  {"black", 0x000000}, {"grey", 0x808080},
                                   {"orange", 0xFFA500}};
    // Alpha stays opaque unless the value has nine characters.
    uint32_t rgb = 0, alpha = 0xFF;
    bool found = false;
    if (!value.empty() && value[0] == '#' && (value.size() == 7 || value.size() == 9)) {
        uint32_t number = 0;
        for (size_t i = 1; i < value.size(); ++i) {
            const int digit = Hex(value[i]);
            if (digit < 0) return false;
            number = number * 16 + uint32_t(digit);
        }
        // "#FF000080" is read as 0xFF000080: the low byte 0x80 becomes the alpha and the shift
        // leaves 0xFF0000 as the colour.
        if (value.size() == 9) {
            alpha = number & 0xFF;
            number >>= 8;
        }
        rgb = number;
        found = true;
    }
    for (const Named& named : kNames) {
        if (value == named.name) {
            rgb = named.rgb;
            found = true;
        }
    }
    if (!found) return false;
    colour = IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
    return true;
}

// "a<color=red>b</color>c" gives three runs: "a" in `colour`, "b" in red, "c" in `colour` again. A
// tag that cannot be read stays in the text as written.
std::vector<Run> Runs(std::string_view text, uint32_t colour) {
    std::vector<Run> runs;
    // A stack, so that closing an inner tag brings back the colour of the tag around it.
    std::vector<uint32_t> open;
    auto current = [&] { return open.empty() ? colour : open.back(); };
    auto append = [&](std::string_view part) {
        if (part.empty()) return;
        // Colours are compared, not tags, so two red stretches with nothing between them become
        // one run.
        if (runs.empty() || runs.back().colour != current()) runs.push_back({"", current()});
        runs.back().text += part;
    };
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            if (text.compare(at, 8, "</color>") == 0 && !open.empty()) {
                open.pop_back();
                at += 8;
                continue;
            }
            if (text.compare(at, 7, "<color=") == 0) {
                const size_t end = text.find('>', at);
                uint32_t tagColour = 0;
                if (end != std::string_view::npos &&
                    ReadColour(text.substr(at + 7, end - at - 7), tagColour)) {
                    open.push_back(tagColour);
                    at = end + 1;
                    continue;
                }
            }
        }
        // The search starts one past `at`, so a '<' that opened no tag is taken as text and the
        // loop still moves on.
        const size_t next = text.find('<', at + 1);
        const size_t stop = next == std::string_view::npos ? text.size() : next;
        append(text.substr(at, stop - at));
        at = stop;
    }
    return runs;
}

// Bytes in the UTF-8 character that starts at `at`; a broken one counts as one byte.
size_t CharLength(std::string_view text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
    // A character cut off by the end of the text is shortened to the bytes that are there.
    return std::min(length, text.size() - at);
}

// The huge maximum width and the wrap width of 0 keep ImGui from cutting or wrapping, so the
// result is the full width on one line.
float Measure(ImFont& font, float pixels, std::string_view text) {
    return font.CalcTextSizeA(pixels, 1e9f, 0.0f, text.data(), text.data() + text.size()).x;
}

}  // namespace

TextLayout LayoutColouredText(std::string_view text, ImFont& font, float pixels, float width,
                              uint32_t colour) {
    TextLayout layout;
    float x = 0.0f;
    // Text that continues the last piece's line and colour is added to it, so a line in one colour
    // is drawn with a single call.
    auto place = [&](std::string_view part, uint32_t partColour, float partWidth) {
        if (!layout.pieces.empty() && layout.pieces.back().line == layout.lines - 1 &&
            layout.pieces.back().colour == partColour)
            layout.pieces.back().text += part;
        else
            layout.pieces.push_back({x, layout.lines - 1, std::string(part), partColour});
        x += partWidth;
    };
    auto newLine = [&] {
        ++layout.lines;
        x = 0.0f;
    };
    // Words are found within one run, so a line may also break where the colour changes inside a
    // word.
    for (const Run& run : Runs(text, colour)) {
        const std::string_view runText = run.text;
        size_t at = 0;
        while (at < runText.size()) {
            if (runText[at] == '\n') {
                newLine();
                ++at;
                continue;
            }
            // A word, or a stretch of blanks.
            const bool blank = runText[at] == ' ';
            size_t end = at;
            while (end < runText.size() && runText[end] != '\n' && (runText[end] == ' ') == blank)
                end += CharLength(runText, end);
            std::string_view word = runText.substr(at, end - at);
            at = end;
            float wordWidth = Measure(font, pixels, word);
            // With a width of 100 and x at 70, a word 30 wide still fits, while one of 40 goes to
            // the next line.
            if (x + wordWidth <= width) {
                place(word, run.colour, wordWidth);
                continue;
            }
            if (blank) {  // blanks at a break are dropped
                newLine();
                continue;
            }
            // At the left edge there is no new line, or an overlong first word would leave an
            // empty one above it. Words that fit a line of their own also pass through the loop
            // below.
            if (x > 0.0f) newLine();
            // Too wide for a whole line: as many characters as fit, then the rest below.
            // Characters are measured one at a time, so a long word costs its length once.
            size_t from = 0;
            float partWidth = 0.0f;
            for (size_t i = 0; i < word.size();) {
                const size_t length = CharLength(word, i);
                const float charWidth = Measure(font, pixels, word.substr(i, length));
                // `i > from` keeps at least one character on a line, however narrow the width.
                // With a width of 25 and characters 10 wide, "abcde" becomes "ab", "cd", "e".
                if (i > from && x + partWidth + charWidth > width) {
                    place(word.substr(from, i - from), run.colour, partWidth);
                    newLine();
                    from = i;
                    partWidth = 0.0f;
                }
                partWidth += charWidth;
                i += length;
            }
            place(word.substr(from), run.colour, partWidth);
        }
    }
    layout.height = float(layout.lines) * pixels;
    return layout;
}

void DrawColouredText(ImDrawList& list, ImFont& font, float pixels, float x, float y,
                      const TextLayout& layout, float visibleTop, float visibleBottom) {
    for (const TextPiece& piece : layout.pieces) {
        const float lineTop = y + float(piece.line) * pixels;
        if (lineTop + pixels < visibleTop || lineTop > visibleBottom) continue;
        list.AddText(&font, pixels, ImVec2(x + piece.x, lineTop), piece.colour, piece.text.data(),
                     piece.text.data() + piece.text.size());
    }
}

std::string StripTags(std::string_view text) {
    std::string plain;
    // The colour passed is of no account, as only the text of the runs is joined.
    for (const Run& run : Runs(text, 0)) plain += run.text;
    return plain;
}

}  // namespace DeveloperConsole::GUI
