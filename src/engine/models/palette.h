#pragma once
// The small set of named colours that models paint their parts with, so that the whole world
// shares one bright, soft range. Colours are sRGB, as written in hex codes.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/draw_list.h"

namespace engine {

class Palette {
public:
    // The house palette: whites, greys, a rainbow of toy colours, grass, wood and skin tones.
    static Palette Standard();

    // Adds the colour, or replaces the one of that name.
    void set(std::string_view name, Colour colour);
    std::optional<Colour> find(std::string_view name) const;
    const std::vector<std::pair<std::string, Colour>>& entries() const { return _entries; }

private:
    std::vector<std::pair<std::string, Colour>> _entries;
};

// "#RRGGBB" or "#RRGGBBAA" to a colour; nothing for any other text.
std::optional<Colour> ParseHexColour(std::string_view text);

}  // namespace engine
