#pragma once
// The folder of authored assets (`--assets DIR`) and the JSON read from it.
// Every path is relative to that folder, with '/' between names; absolute paths and '..' are
// refused, because authored data is outside input. Parsed files and templates are cached.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/fields.h"

namespace engine {

struct JsonDocument;  // engine/assets/json_document.h, for .cpp files that need the raw tree

class Assets {
public:
    explicit Assets(std::filesystem::path root);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::filesystem::path& root() const { return _root; }

    // The path in its plain form ("a/./b" -> "a/b"); throws AssetError for an empty or absolute
    // path, a '..', a '\' or a ':'.
    static std::string CheckPath(std::string_view path);
    // Where the file is on disk, after CheckPath.
    std::filesystem::path FullPath(std::string_view path) const;
    // How messages name the file: the assets folder joined with the path.
    std::string FileName(std::string_view path) const;

    // Parsed once and cached. A missing or malformed file throws AssetError.
    std::shared_ptr<const JsonDocument> LoadJson(std::string_view path);

    // Reads a config file into `target` through its Describe. The file is a JSON object whose
    // "type" member, when present, only names the kind of file (see FilesOfType).
    void ReadObject(std::string_view path, Describable& target);

    // Every .json file under the folder whose top-level "type" member is `typeName`, sorted by
    // path, for catalogs of configs ("every RoomConfig"). The folder is read for the types of
    // its files once, at the first call (and again after ClearCache), and each asked type is
    // then picked from what was read.
    std::vector<std::string> FilesOfType(std::string_view typeName);

    // A template, loaded and checked once (every field read into a scratch copy) and then
    // shared. A template may not include itself, directly or through others.
    TemplateRef LoadTemplate(std::string_view path);

    // Forgets every cached file and template; templates already handed out keep working.
    void ClearCache();

    // Expires when this folder object is destroyed; templates check it before they build.
    std::weak_ptr<const void> lifetime() const { return _lifetime; }

private:
    std::filesystem::path _root;
    std::map<std::string, std::shared_ptr<const JsonDocument>, std::less<>> _json;
    std::map<std::string, TemplateRef, std::less<>> _templates;
    std::vector<std::string> _templatesLoading;  // the chain being loaded, to catch cycles
    // Every .json file's path, in order, with its top-level type ("" for none); read once.
    void ReadTypes();
    std::vector<std::pair<std::string, std::string>> _types;
    bool _typesRead = false;
    std::shared_ptr<const void> _lifetime;
};

}  // namespace engine
