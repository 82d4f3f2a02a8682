/*
 * Makes a uniquely named directory under the system's temporary path on construction, fills it
 * with text files on request, and deletes the whole tree on destruction.
 */
#pragma once
// A throwaway assets folder that a test fills with files and that goes away with it.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace engine::testing {

class AssetFolder {
public:
    AssetFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "assets-XXXXXX").string();
        // mkdtemp rewrites the X's in place, so the pattern has to be a mutable string and holds
        // the real path only after this call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        _root = pattern;
    }
    ~AssetFolder() {
        // With an error_code a failed removal is dropped instead of thrown out of the destructor,
        // which would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    // A copy would share the path, and the first destructor would delete the folder under the
    // other.
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& root() const { return _root; }

    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = _root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _root;
};

}  // namespace engine::testing
