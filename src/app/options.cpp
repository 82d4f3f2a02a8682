/*
 * Turns command-line text and the process's surroundings into the values a run starts from: a
 * window size, a save folder and an assets folder. The functions share no state, can be called in
 * any order, and only work out a path or a size without creating anything on disk.
 */
#include "app/options.h"

#include <unistd.h>
#include <cstdlib>

namespace App {

std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
    auto number = [](const std::string& digits) -> std::optional<int> {
        // At most five digits reach std::stoi, so the largest value is 99999 and it cannot
        // overflow. Signs, spaces and a second x fail the digit test: "1x2x3" leaves "2x3" as its
        // height.
        if (digits.empty() || digits.size() > 5) return std::nullopt;
        for (char c : digits)
            if (c < '0' || c > '9') return std::nullopt;
        return std::stoi(digits);
    };
    const auto width = number(text.substr(0, x));
    const auto height = number(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
    return glm::ivec2(*width, *height);
}

std::filesystem::path DefaultSaveFolder() {
    // A relative XDG_DATA_HOME is passed over and HOME is tried next.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "spotter";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "spotter";
    return std::filesystem::current_path() / "save";
}

std::filesystem::path DefaultAssetsFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0);
    std::filesystem::path beside = self.parent_path() / "assets";
    // An installed game keeps them in PREFIX/share/spotter, beside PREFIX/bin.
    std::filesystem::path installed =
        self.parent_path().parent_path() / "share" / "spotter" / "assets";
    // The installed folder wins only when there is none beside the program. With neither present
    // the result is still the path beside it, and the error argument keeps a failed lookup from
    // throwing.
    if (!std::filesystem::is_directory(beside, error) &&
        std::filesystem::is_directory(installed, error))
        return installed;
    return beside;
}

}  // namespace App
