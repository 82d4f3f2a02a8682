/*
 * Resolves paths inside one root folder and loads what they name as parsed JSON or templates.
 * LoadJson and LoadTemplate pass the path through CheckPath and use its plain form as the cache
 * key, so "a/./b" and "a/b" share an entry. ReadObject and FilesOfType build on LoadJson;
 * FilesOfType first needs the index of top-level types that ReadTypes gathers, reusing trees
 * already parsed. A load that throws leaves no cache entry, so the next call tries again.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/json_document.h"
#include "engine/assets/json_fields.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

// Reads the whole file; false when it cannot be opened.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    // The error_code overload reports a missing path as false instead of throwing, and the test
    // also turns away folders.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Reads a JSON text for its top-level "type" member, as the parsed tree would hold it: the
// last such member of a top-level object wins, and counts only when it is a string.
struct TopLevelType final : nlohmann::json_sax<Json> {
    int depth = 0;            // of the object or array being read
    bool typeIsNext = false;  // the top-level "type" key was just read
    bool found = false;
    std::string type;

    // Handles each value that is not a string. After a "type" key it cancels an earlier find, so
    // {"type": "A", "type": 3} ends with found false, as the parsed tree would have it.
    bool Value() {
        if (typeIsNext) found = false;
        typeIsNext = false;
        return true;
    }
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool string(string_t& value) override {
        if (typeIsNext) {
            found = true;
            type = value;
            typeIsNext = false;
        }
        return true;
    }
    bool start_object(std::size_t) override {
        Value();
        ++depth;
        return true;
    }
    bool start_array(std::size_t) override {
        // The array is itself the value of a pending key. Clearing typeIsNext here keeps {"type":
        // ["A"]} from taking the inner "A" as the type.
        Value();
        ++depth;
        return true;
    }
    bool end_object() override {
        --depth;
        return true;
    }
    bool end_array() override {
        --depth;
        return true;
    }
    bool key(string_t& name) override {
        // Depth is 1 only directly inside the outermost container, so in {"a": {"type": "X"}} the
        // inner key arrives at depth 2 and is passed over.
        typeIsNext = depth == 1 && name == "type";
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

}  // namespace

// Parses the text and, on failure, turns the parser's byte offset into a line and column for the
// AssetError, with `file` used only in the message.
Json ParseJson(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // nlohmann counts bytes from 1 at the character it stopped on.
        std::size_t end = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // Keep nlohmann's reason and drop its own numbering and position.
        std::string reason = error.what();
        // If "column" does not occur, the inner find gives npos, the outer one then finds nothing,
        // and the reason is kept whole.
        const std::size_t colon = reason.find(": ", reason.find("column"));
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        throw AssetError(
            fmt::format("{}: invalid JSON at line {}, column {}: {}", file, line, column, reason));
    }
}

// The shared int only gives lifetime() something to watch: its weak pointers expire when this
// object releases it.
Assets::Assets(std::filesystem::path root)
    : _root(std::move(root)), _lifetime(std::make_shared<int>(0)) {}

Assets::~Assets() = default;

// Checks the text alone and never touches the disk. Any ".." is refused, even one that would stay
// inside the folder, such as "a/../b".
std::string Assets::CheckPath(std::string_view path) {
    const auto fail = [&](std::string_view why) {
        throw AssetError(fmt::format("\"{}\": {}", path, why));
    };
    if (path.empty()) fail("empty path");
    if (path.find('\0') != std::string_view::npos) fail("a path may not hold a NUL");
    if (path.find('\\') != std::string_view::npos) fail("use '/' between folders");
    if (path.find(':') != std::string_view::npos) fail("a path may not hold ':'");
    if (path.front() == '/') fail("absolute paths are refused; name a file in the assets folder");

    std::string plain;
    std::size_t start = 0;
    // Rebuilds the path name by name, dropping empty names and "." on the way: "a//./b/" splits
    // into "a", "", ".", "b" and "", and becomes "a/b".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view name = path.substr(start, end - start);
        if (name == "..") fail("'..' is refused; name a file in the assets folder");
        if (!name.empty() && name != ".") {
            if (!plain.empty()) plain += '/';
            plain += name;
        }
        start = end + 1;
    }
    // Reached by paths such as "." or "./", which pass the earlier checks but leave no name.
    if (plain.empty()) fail("names no file");
    return plain;
}

std::filesystem::path Assets::FullPath(std::string_view path) const {
    return _root / CheckPath(path);
}

// Does not call CheckPath, so the result is fit for messages; FullPath is the checked way to a
// file.
std::string Assets::FileName(std::string_view path) const {
    return (_root / std::filesystem::path(std::string(path))).lexically_normal().generic_string();
}

std::shared_ptr<const JsonDocument> Assets::LoadJson(std::string_view path) {
    const std::string plain = CheckPath(path);
    const auto cached = _json.find(plain);
    if (cached != _json.end()) return cached->second;

    auto document = std::make_shared<JsonDocument>();
    document->path = plain;
    document->file = FileName(plain);
    std::string text;
    if (!ReadFile(_root / plain, text)) {
        throw AssetError(fmt::format("{}: cannot read the file", document->file));
    }
    document->value = ParseJson(text, document->file);
    // Stored only once parsed, so a failed read never leaves a half-filled document behind.
    // Callers share ownership, which keeps their document alive after ClearCache.
    _json.emplace(plain, document);
    return document;
}

void Assets::ReadObject(std::string_view path, Describable& target) {
    const std::shared_ptr<const JsonDocument> document = LoadJson(path);
    if (!document->value.is_object()) {
        throw AssetError(fmt::format("{}: expected an object {{...}}", document->file));
    }
    const auto type = document->value.find("type");
    const std::string location =
        type != document->value.end() && type->is_string() ? type->get<std::string>() : "";
    JsonFields reader(document->value, document->file, location, this, nullptr);
    reader.Read(target, true);
}

std::vector<std::string> Assets::FilesOfType(std::string_view typeName) {
    if (!_typesRead) ReadTypes();
    std::vector<std::string> matching;
    for (const auto& [path, type] : _types) {
        if (type != typeName) continue;
        // LoadJson adds to _json and leaves _types alone, so the loop's iterators stay valid. It
        // can still throw if a file has gone since the index was read.
        LoadJson(path);  // the files that match are kept in the cache, for their readers
        matching.push_back(path);
    }
    return matching;
}

void Assets::ReadTypes() {
    std::error_code error;
    if (!std::filesystem::is_directory(_root, error)) {
        throw AssetError(fmt::format("{}: the assets folder is missing", _root.generic_string()));
    }
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_root)) {
        // The comparison is case-sensitive, so "a.JSON" is skipped.
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Relative and with '/' separators, to match the keys LoadJson stores and let the cache
        // lookup below succeed.
        paths.push_back(entry.path().lexically_relative(_root).generic_string());
    }
    // Directory iteration has no specified order; sorting makes the results the same on every run.
    std::sort(paths.begin(), paths.end());

    std::vector<std::pair<std::string, std::string>> types;
    for (const std::string& path : paths) {
        const auto cached = _json.find(path);
        if (cached != _json.end()) {
            const Json& value = cached->second->value;
            const auto type = value.is_object() ? value.find("type") : value.end();
            types.emplace_back(path, type != value.end() && type->is_string()
                                         ? type->get<std::string>()
                                         : std::string());
            continue;
        }
        const std::string file = FileName(path);
        std::string text;
        if (!ReadFile(_root / path, text)) {
            throw AssetError(fmt::format("{}: cannot read the file", file));
        }
        // Read without building the tree (models can be large, and only the files that match
        // are wanted whole); a file that is not JSON is parsed again for the message.
        TopLevelType reader;
        // One malformed file therefore fails the whole index, whichever type was asked for.
        if (!Json::sax_parse(text, &reader)) ParseJson(text, file);
        types.emplace_back(path, reader.found ? reader.type : std::string());
    }
    // Assigned only after every file was read: an exception above leaves _typesRead false, and the
    // next call starts over.
    _types = std::move(types);
    _typesRead = true;
}

TemplateRef Assets::LoadTemplate(std::string_view path) {
    const std::string plain = CheckPath(path);
    const auto cached = _templates.find(plain);
    if (cached != _templates.end()) return cached->second;

    // _templatesLoading works as a stack of unfinished loads. If a includes b and b includes a,
    // the second request for a finds it there, and the message ends with "a -> b -> a".
    if (std::find(_templatesLoading.begin(), _templatesLoading.end(), plain) !=
        _templatesLoading.end()) {
        std::string chain;
        for (const std::string& loading : _templatesLoading) chain += loading + " -> ";
        throw AssetError(
            fmt::format("{}: templates include each other: {}{}", FileName(plain), chain, plain));
    }
    _templatesLoading.push_back(plain);
    TemplateRef loaded;
    try {
        loaded = Template::Load(*this, plain);
    } catch (...) {
        // Without this pop, a later attempt at the same template would be mistaken for a cycle.
        _templatesLoading.pop_back();
        throw;
    }
    _templatesLoading.pop_back();
    _templates.emplace(plain, loaded);
    return loaded;
}

// The type index is dropped too, so the next FilesOfType walks the folder again. _templatesLoading
// stays, since it tracks loads in progress and not cached results.
void Assets::ClearCache() {
    _json.clear();
    _templates.clear();
    _types.clear();
    _typesRead = false;
}

}  // namespace engine
