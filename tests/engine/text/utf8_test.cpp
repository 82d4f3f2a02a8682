/*
 * Decodes a table of byte strings and compares the code points with those expected, row by row.
 * Malformed input is neither dropped nor fatal: it leaves replacement characters, and decoding
 * goes on after it.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr char32_t kBad = kReplacementCharacter;

struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, DecodesValidAndReplacesEachMalformedSequence) {
    // Bytes that belong to one broken sequence share a mark: E2 82 before "z" gives one and keeps
    // the "z", while FF FE gives two.
    const Case cases[] = {
        {"ascii", "abc", U"abc"},
        {"two bytes", "\xD0\x96", U"\u0416"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", {U'a', kBad, U'z'}},
        {"truncated at the end", "a\xC3", {U'a', kBad}},
        {"truncated before ascii", "\xE2\x82z", {kBad, U'z'}},
        {"overlong slash", "\xC0\xAF", {kBad}},
        {"overlong three bytes", "\xE0\x80\x80", {kBad}},
        {"surrogate", "\xED\xA0\x80", {kBad}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {kBad}},
        {"never a lead byte", "\xFF\xFE", {kBad, kBad}},
        {"lead byte then lead byte", "\xC3\xD0\x96", {kBad, U'\u0416'}},
        {"empty", "", U""},
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> decoded = DecodeUtf8(c.bytes);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace engine
