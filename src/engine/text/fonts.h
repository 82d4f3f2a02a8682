#pragma once
// The interface's fonts, read from the system's font folders on first use.
// Body text is Comfortaa Bold (Latin and Cyrillic); icons are Material Icons, by code point.

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/text/font_face.h"

namespace engine {

// The files tried for a font, best first; the first that loads is used.
std::vector<std::string> FontCandidates(FontId font);

// Loads the font on first use. Throws std::runtime_error naming every file tried when none loads.
const FontFace& Font(FontId font);

// Forgets every loaded font, so that a restarted game reads them again.
void ResetFonts();

}  // namespace engine
