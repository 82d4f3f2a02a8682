#pragma once
// Reads models from JSON that a designer writes by hand (the format is in docs/models.md).
// Knows no GL and no files: it takes the text and a name to put in messages.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/models/model.h"
#include "engine/models/palette.h"

namespace engine {

// A model file that can't be read: the message names the source, the JSON path of the field at
// fault (such as /nodes/2/parts/0/shape) and what was expected there.
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses one model. Colours may be palette names or "#RRGGBB". Throws ModelError.
Model ParseModel(std::string_view jsonText, std::string_view source, const Palette& palette);

// Parses a palette file: an object of names to "#RRGGBB" codes, added over `base`.
// Throws ModelError.
Palette ParsePalette(std::string_view jsonText, std::string_view source,
                     const Palette& base = Palette());

}  // namespace engine
