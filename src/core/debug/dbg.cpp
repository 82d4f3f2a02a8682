/*
 * Wraps each message in a colour tag and passes it to the engine log at info, warning or error
 * level. The three log methods differ only in that level and share Tagged for the text.
 */
#include "core/debug/dbg.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log/log.h"

const Dbg::Colour Dbg::White{1.0f, 1.0f, 1.0f, 1.0f};
// Comes out as FFEB04, since 235 is EB and 4 is 04 in hexadecimal.
const Dbg::Colour Dbg::Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
const Dbg::Colour Dbg::Red{1.0f, 0.0f, 0.0f, 1.0f};
const Dbg::Colour Dbg::Green{0.0f, 1.0f, 0.0f, 1.0f};
const Dbg::Colour Dbg::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
const Dbg::Colour Dbg::Magenta{1.0f, 0.0f, 1.0f, 1.0f};

namespace {

// A channel in 0..1 as 0..255, rounded to the nearest with halves to the even neighbour.
int Channel(float value) {
    // For example, 0.5 scales to 127.5 and becomes 128, or 80 in the tag.
    const float scaled = std::nearbyint(value * 255.0f);
    // The clamp keeps each channel at two digits: 1.2 scales to 306 and is written as 255.
    return std::clamp(static_cast<int>(scaled), 0, 255);
}

}  // namespace

std::string Dbg::Tagged(std::string_view message, const Colour& style) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Channel(style.r), Channel(style.g),
                       Channel(style.b), message);
}

void Dbg::Log(std::string_view message, const Colour& style) {
    engine::Log(engine::LogLevel::Info, Tagged(message, style));
}

void Dbg::LogWarning(std::string_view message, const Colour& style) {
    engine::Log(engine::LogLevel::Warning, Tagged(message, style));
}

void Dbg::LogError(std::string_view message, const Colour& style) {
    engine::Log(engine::LogLevel::Error, Tagged(message, style));
}
