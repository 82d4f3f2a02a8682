// Colour tags in log messages: `<color=#RRGGBB>text</color>`, nested freely. A tag counts only
// when it is well formed and has a partner; anything else stays in the text as it was written.

#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr std::string_view kOpenStart = "<color=#";
constexpr std::string_view kClose = "</color>";
constexpr size_t kOpenLength = 15;  // "<color=#" + six digits + ">"

struct Tag {
    size_t position = 0;
    size_t length = 0;
    bool opening = false;
    uint32_t colour = 0;         // 0xRRGGBB of an opening tag
    const Tag* outer = nullptr;  // the tag a closing tag returns to, if any
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadOpeningTag(std::string_view text, size_t at, uint32_t& colour) {
    if (text.compare(at, kOpenStart.size(), kOpenStart) != 0) return false;
    if (text.size() < at + kOpenLength || text[at + kOpenLength - 1] != '>') return false;
    colour = 0;
    for (size_t i = 0; i < 6; ++i) {
        int digit = HexDigit(text[at + kOpenStart.size() + i]);
        if (digit < 0) return false;
        colour = colour * 16 + static_cast<uint32_t>(digit);
    }
    return true;
}

// The tags that count, in the order they appear. Closing tags pair with the nearest open one.
std::vector<Tag> PairedTags(std::string_view text) {
    std::vector<Tag> candidates;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        Tag tag;
        tag.position = at;
        if (ReadOpeningTag(text, at, tag.colour)) {
            tag.opening = true;
            tag.length = kOpenLength;
            candidates.push_back(tag);
        } else if (text.compare(at, kClose.size(), kClose) == 0) {
            tag.length = kClose.size();
            candidates.push_back(tag);
        }
    }

    std::vector<bool> paired(candidates.size(), false);
    std::vector<size_t> open;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].opening) {
            open.push_back(i);
        } else if (!open.empty()) {
            paired[open.back()] = true;
            paired[i] = true;
            open.pop_back();
        }
    }

    std::vector<Tag> tags;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (paired[i]) tags.push_back(candidates[i]);
    }
    // Link each closing tag to the colour around it, now that the list no longer moves.
    std::vector<const Tag*> colours;
    for (Tag& tag : tags) {
        if (tag.opening) {
            colours.push_back(&tag);
        } else {
            colours.pop_back();
            tag.outer = colours.empty() ? nullptr : colours.back();
        }
    }
    return tags;
}

std::string TerminalColour(uint32_t colour) {
    return fmt::format("\x1b[38;2;{};{};{}m", (colour >> 16) & 0xFF, (colour >> 8) & 0xFF,
                       colour & 0xFF);
}

std::string Rewrite(std::string_view text, bool terminal) {
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    for (const Tag& tag : PairedTags(text)) {
        out.append(text.substr(done, tag.position - done));
        done = tag.position + tag.length;
        if (!terminal) continue;
        if (tag.opening) {
            out += TerminalColour(tag.colour);
        } else {
            out += "\x1b[0m";
            if (tag.outer != nullptr) out += TerminalColour(tag.outer->colour);
        }
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace

std::string StripColourTags(std::string_view message) {
    return Rewrite(message, false);
}

std::string ColourTagsToTerminal(std::string_view message) {
    return Rewrite(message, true);
}

}  // namespace engine
