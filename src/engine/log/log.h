// The engine log that everything writes to: standard error always, a log file when one is set,
// and hooks (the developer console) that see every message as it was written.
//
// A message may carry colour tags, `<color=#RRGGBB>text</color>`, with six upper-case hex digits.
// Tags may nest. A tag that is malformed or has no partner is printed as plain text.
// On a terminal the tags become 24-bit colour escapes; in a file or a pipe they vanish.
//
// The game runs on one thread, and so does the log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogHook = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) {
    Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}

// Also writes every printed line, tags stripped, to `path` (emptied first). An empty path closes
// the file. Returns false, and logs why, when the file can't be opened.
bool SetLogFile(const std::filesystem::path& path);

// Every message, tags intact and never held back by flood control, goes to each hook. A message
// logged from inside a hook is printed but not passed to the hooks again.
int AddLogHook(LogHook hook);
void RemoveLogHook(int id);

// Error-level messages since the start (or the last ResetLog), repeats included.
size_t ErrorCount();

// Flood control reads this clock, in seconds; the default is the steady clock. Tests replace it.
void SetLogClock(std::function<double()> secondsNow);

// Back to the state at start: no file, no hooks, no errors counted, the steady clock.
void ResetLog();

// The text without its well-formed colour tags.
std::string StripColourTags(std::string_view message);
// The text with its well-formed colour tags turned into terminal colour escapes.
std::string ColourTagsToTerminal(std::string_view message);

}  // namespace engine
