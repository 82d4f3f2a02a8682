#include "engine/text/fonts.h"

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <fmt/core.h>

#ifndef SPOTTER_FONT_DIR
#define SPOTTER_FONT_DIR "/usr/share/fonts/truetype"
#endif

namespace engine {

namespace {

// Where the font packages put their files, in the order we look: the folder the build was
// configured with, the usual system folders, then a fonts/ folder beside the program (a browser
// build preloads its files there).
const std::array<std::string, 4> kFontFolders = {
    SPOTTER_FONT_DIR,
    "/usr/share/fonts/truetype",
    "/usr/local/share/fonts/truetype",
    "fonts",
};

std::array<std::unique_ptr<FontFace>, 2> gFonts;

}  // namespace

std::vector<std::string> FontCandidates(FontId font) {
    // Each file with its package folder; later entries are fallbacks that keep text readable.
    const std::vector<std::string> files =
        font == FontId::Icons
            ? std::vector<std::string>{"material-design-icons-iconfont/MaterialIcons-Regular.ttf"}
            : std::vector<std::string>{"comfortaa/Comfortaa-Bold.ttf",
                                       "comfortaa/Comfortaa-Regular.ttf",
                                       "dejavu/DejaVuSans-Bold.ttf"};
    std::vector<std::string> candidates;
    for (const std::string& file : files) {
        for (const std::string& folder : kFontFolders) {
            const std::string path = folder + "/" + file;
            bool seen = false;
            for (const std::string& earlier : candidates) seen = seen || earlier == path;
            if (!seen) candidates.push_back(path);
        }
    }
    return candidates;
}

const FontFace& Font(FontId font) {
    const size_t slot = size_t(font);
    if (slot >= gFonts.size()) throw std::invalid_argument("unknown font id");
    if (gFonts[slot]) return *gFonts[slot];

    std::string tried;
    for (const std::string& path : FontCandidates(font)) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            tried += " " + path;
            continue;
        }
        gFonts[slot] = FontFace::Load(path);
        return *gFonts[slot];
    }
    throw std::runtime_error(fmt::format(
        "no {} font found (install fonts-comfortaa and fonts-material-design-icons-iconfont); "
        "tried{}",
        font == FontId::Icons ? "icon" : "body", tried));
}

void ResetFonts() {
    for (std::unique_ptr<FontFace>& font : gFonts) font.reset();
}

}  // namespace engine
