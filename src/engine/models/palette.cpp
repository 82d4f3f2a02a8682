/*
 * Keeps named colours in a list searched from the front, and turns hex codes into colours whose
 * channels run from 0 to 1. Standard fills a fresh palette through set, so its one-entry-per-name
 * rule holds there too. A failed lookup and malformed text both come back as nullopt, not as a
 * default colour.
 */
#include "engine/models/palette.h"

#include <cstdint>

namespace engine {

namespace {

Colour Hex(uint32_t rgb) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
            float(rgb & 0xFF) / 255.0f, 1.0f};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Palette Palette::Standard() {
    Palette palette;
    const std::pair<const char*, uint32_t> colours[] = {
        {"white", 0xF8F6F2},    {"cream", 0xFFF0D4},  {"silver", 0xCDD5E0}, {"grey", 0x99A3B4},
        {"charcoal", 0x434A5A}, {"rubber", 0x525A6B}, {"red", 0xF0524F},    {"coral", 0xFF806B},
        {"orange", 0xFFA040},   {"yellow", 0xFFD340}, {"gold", 0xFFC23D},   {"lime", 0xA9E05C},
        {"green", 0x4CC46A},    {"grass", 0x86CF57},  {"leaf", 0x3FAE55},   {"teal", 0x2EC4B6},
        {"sky", 0x62C9F2},      {"blue", 0x4A8DF8},   {"navy", 0x34437A},   {"purple", 0x9270F0},
        {"pink", 0xFF8FBC},     {"wood", 0xD4975F},   {"bark", 0x8E5F3E},   {"skin", 0xFFCBA4},
        {"hair", 0x5E3D2C},     {"tile", 0xECE6DC},   {"water", 0x5CCDF0},  {"sand", 0xF2DCA8},
    };
    for (const auto& [name, rgb] : colours) palette.set(name, Hex(rgb));
    return palette;
}

void Palette::set(std::string_view name, Colour colour) {
    for (auto& entry : _entries) {
        if (entry.first == name) {
            // Replacing in place keeps entries() in the order the names were first added.
            entry.second = colour;
            return;
        }
    }
    _entries.emplace_back(std::string(name), colour);
}

std::optional<Colour> Palette::find(std::string_view name) const {
    for (const auto& entry : _entries)
        if (entry.first == name) return entry.second;
    return std::nullopt;
}

std::optional<Colour> ParseHexColour(std::string_view text) {
    // The length is tested first, so empty text never reaches text[0]. Allowing only 7 or 9
    // characters also keeps text[i + 1] below in range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha stays 1 unless a fourth pair is read: "#FF8000" gives 1, 128 / 255 (about 0.502), 0
    // and 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[channel] = float(high * 16 + low) / 255.0f;
    }
    return Colour(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace engine
