#include "engine/text/utf8.h"

#include <cstdint>

namespace engine {

namespace {

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
    std::vector<char32_t> codepoints;
    codepoints.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const uint8_t lead = uint8_t(utf8[i]);
        if (lead < 0x80) {
            codepoints.push_back(lead);
            ++i;
            continue;
        }
        // The length the lead byte announces, and the smallest value that needs that length
        // (anything below it is an overlong form).
        size_t length = 0;
        char32_t value = 0;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            codepoints.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        size_t taken = 1;
        while (taken < length && i + taken < utf8.size() &&
               IsContinuation(uint8_t(utf8[i + taken]))) {
            value = (value << 6) | (uint8_t(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        const bool complete = taken == length;
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        if (!complete || value < smallest || surrogate || value > 0x10FFFF) {
            codepoints.push_back(kReplacementCharacter);
            // Resume at the first byte that was not a continuation of this broken sequence.
            i += taken;
            continue;
        }
        codepoints.push_back(value);
        i += length;
    }
    return codepoints;
}

}  // namespace engine
