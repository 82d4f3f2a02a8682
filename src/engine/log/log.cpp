// The log's sinks, hooks, error count and flood control.

#include "engine/log/log.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// A message that repeats is printed in full this many times, then held back.
constexpr size_t kPrintedInFull = 3;
// A held-back message is printed again, with its count, at most this often (seconds).
constexpr double kRepeatInterval = 5.0;
// Messages remembered for flood control; past this, those quiet for an interval are forgotten.
constexpr size_t kRememberedMessages = 256;

struct Repeat {
    size_t printed = 0;  // times printed so far
    size_t held = 0;     // copies since the last one printed
    double lastPrinted = 0.0;
    double lastSeen = 0.0;
};

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct LogState {
    std::FILE* file = nullptr;
    std::vector<std::pair<int, LogHook>> hooks;
    int nextHookId = 1;
    size_t errors = 0;
    bool inHook = false;
    std::function<double()> clock = SteadySeconds;
    std::unordered_map<std::string, Repeat> repeats;  // keyed by level digit + text
};

LogState& State() {
    static LogState state;
    return state;
}

std::string_view Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    return "";
}

void Forget(LogState& state, double now) {
    for (auto it = state.repeats.begin(); it != state.repeats.end();) {
        if (now - it->second.lastSeen > kRepeatInterval) {
            it = state.repeats.erase(it);
        } else {
            ++it;
        }
    }
    // A burst of distinct messages inside one interval: start over rather than grow.
    if (state.repeats.size() >= kRememberedMessages) state.repeats.clear();
}

// The suffix to print the message with, or false when it is held back as a flood.
bool ShouldPrint(LogState& state, LogLevel level, std::string_view message, std::string& suffix) {
    double now = state.clock();
    std::string key = std::to_string(static_cast<int>(level));
    key.append(message);
    auto found = state.repeats.find(key);
    if (found == state.repeats.end()) {
        if (state.repeats.size() >= kRememberedMessages) Forget(state, now);
        found = state.repeats.emplace(std::move(key), Repeat{}).first;
    }
    Repeat& repeat = found->second;
    repeat.lastSeen = now;
    repeat.held += 1;
    bool print = repeat.printed < kPrintedInFull || now - repeat.lastPrinted >= kRepeatInterval;
    if (!print) return false;
    if (repeat.held > 1) suffix = fmt::format(" (repeated {} times)", repeat.held);
    repeat.printed += 1;
    repeat.held = 0;
    repeat.lastPrinted = now;
    return true;
}

void WriteLine(std::FILE* to, std::string_view prefix, std::string_view text,
               std::string_view suffix) {
    std::string line;
    line.reserve(prefix.size() + text.size() + suffix.size() + 1);
    line.append(prefix).append(text).append(suffix).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), to);
    std::fflush(to);
}

void Print(LogState& state, LogLevel level, std::string_view message) {
    std::string suffix;
    if (!ShouldPrint(state, level, message, suffix)) return;
    std::string_view prefix = Prefix(level);
    bool terminal = isatty(STDERR_FILENO) == 1;
    std::string shown = terminal ? ColourTagsToTerminal(message) : StripColourTags(message);
    WriteLine(stderr, prefix, shown, suffix);
    if (state.file != nullptr) WriteLine(state.file, prefix, StripColourTags(message), suffix);
}

void CallHooks(LogState& state, LogLevel level, std::string_view message) {
    if (state.inHook || state.hooks.empty()) return;
    // A hook may add or remove hooks: call the ones there were when the message came.
    std::vector<std::pair<int, LogHook>> hooks = state.hooks;
    struct InHook {
        bool& flag;
        ~InHook() { flag = false; }
    } inHook{state.inHook};
    state.inHook = true;
    for (auto& entry : hooks) entry.second(level, message);
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (level == LogLevel::Error) state.errors += 1;
    Print(state, level, message);
    CallHooks(state, level, message);
}

bool SetLogFile(const std::filesystem::path& path) {
    LogState& state = State();
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    if (path.empty()) return true;
    state.file = std::fopen(path.c_str(), "w");
    if (state.file == nullptr) {
        LogError(
            fmt::format("could not open the log file {}: {}", path.string(), std::strerror(errno)));
        return false;
    }
    return true;
}

int AddLogHook(LogHook hook) {
    LogState& state = State();
    int id = state.nextHookId++;
    state.hooks.emplace_back(id, std::move(hook));
    return id;
}

void RemoveLogHook(int id) {
    auto& hooks = State().hooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
        if (it->first == id) {
            hooks.erase(it);
            return;
        }
    }
}

size_t ErrorCount() {
    return State().errors;
}

void SetLogClock(std::function<double()> secondsNow) {
    State().clock = secondsNow ? std::move(secondsNow) : SteadySeconds;
    State().repeats.clear();
}

void ResetLog() {
    SetLogFile({});
    State() = LogState{};
}

}  // namespace engine
