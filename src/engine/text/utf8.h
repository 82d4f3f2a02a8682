#pragma once
// UTF-8 decoding for text that comes from anywhere: assets, saves, typed input.

#include <string_view>
#include <vector>

namespace engine {

// Shown in place of every byte sequence that is not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes `utf8` into code points. Each malformed sequence (a stray continuation byte, a truncated
// sequence, an overlong form, a surrogate or a value past U+10FFFF) becomes one U+FFFD and decoding
// goes on at the next byte that could start a character. Never reads past the end.
std::vector<char32_t> DecodeUtf8(std::string_view utf8);

}  // namespace engine
