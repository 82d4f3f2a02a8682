#include "allocation_counter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <set>

namespace bench {
namespace {

constexpr int kFrames = 24;  // return addresses kept of each traced allocation
constexpr size_t kMaxTraced = 512;

struct Stack {
    std::array<void*, kFrames> frames{};
    int depth = 0;
};

// Plain static storage: operator new must not allocate to record itself.
bool counting = false;
size_t allocations = 0;
size_t traceUpTo = 0;
size_t traced = 0;
std::array<Stack, kMaxTraced> stacks;
std::chrono::steady_clock::duration tracing{};

void Record() {
    if (!counting) return;
    ++allocations;
    if (traced < traceUpTo && traced < kMaxTraced) {
        counting = false;  // backtrace may allocate on its first call
        const auto start = std::chrono::steady_clock::now();
        Stack& stack = stacks[traced++];
        stack.depth = backtrace(stack.frames.data(), kFrames);
        tracing += std::chrono::steady_clock::now() - start;
        counting = true;
    }
}

void* Allocate(size_t size) {
    Record();
    void* memory = std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    return memory;
}

// The library's own frames above the first call of ours: the allocator, containers, strings.
// A template's name starts with its return type, so the name is the last word before its
// arguments; a call inlined from the library's headers is named without its class.
bool IsLibraryFrame(const std::string& function, const std::string& place) {
    size_t start = 0, qualified = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i < function.size() && !(depth == 0 && function[i] == '('); ++i) {
        if (function[i] == '<') ++depth;
        if (function[i] == '>') --depth;
        if (depth == 0 && function[i] == ' ') start = i + 1;
        if (depth == 0 && function.compare(i, 2, "::") == 0) qualified = i;
    }
    for (const char* prefix :
         {"bench::", "operator new", "__gnu_cxx::", "std::", "malloc", "__libc_"})
        if (function.compare(0, std::strlen(prefix), prefix) == 0 ||
            function.compare(start, std::strlen(prefix), prefix) == 0)
            return true;
    return qualified == std::string::npos && place.rfind("/usr/include/c++/", 0) == 0;
}

struct Call {
    std::string function;
    std::string place;
};

// The calls at each address, innermost first: the function the address lies in and, where the
// compiler inlined it, each function it was inlined into, with one addr2line run per binary.
std::map<void*, std::vector<Call>> Symbolise(const std::set<void*>& addresses) {
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byFile;
    for (void* address : addresses) {
        Dl_info info;
        if (!dladdr(address, &info) || !info.dli_fname) continue;
        const uintptr_t offset =
            reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
        byFile[info.dli_fname].push_back({address, offset});
    }
    std::map<void*, std::vector<Call>> names;
    for (const auto& [file, entries] : byFile) {
        // A file of its own, since benchmarks may run side by side.
        std::string list =
            std::filesystem::temp_directory_path() / "spotter-bench-addresses-XXXXXX";
        const int descriptor = mkstemp(list.data());
        if (descriptor < 0) continue;
        std::map<uintptr_t, void*> byOffset;
        if (FILE* out = fdopen(descriptor, "w")) {
            for (const auto& entry : entries) {
                std::fprintf(out, "0x%zx\n", size_t(entry.second));
                byOffset[entry.second] = entry.first;
            }
            std::fclose(out);
        }
        // -a echoes each address before its calls, so the inlined ones can be told apart.
        const std::string command = "addr2line -a -i -f -C -e '" + file + "' < '" + list + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) continue;
        char line[8192];
        std::vector<Call>* calls = nullptr;
        std::string function;
        bool wantPlace = false;
        while (std::fgets(line, sizeof line, pipe)) {
            std::string text = line;
            text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
            if (!wantPlace && text.rfind("0x", 0) == 0) {
                const auto found =
                    byOffset.find(uintptr_t(std::strtoull(text.c_str(), nullptr, 16)));
                calls = found == byOffset.end() ? nullptr : &names[found->second];
            } else if (!wantPlace) {
                function = text;
                wantPlace = true;
            } else {
                if (calls) calls->push_back({function, text});
                wantPlace = false;
            }
        }
        pclose(pipe);
        std::remove(list.c_str());
    }
    return names;
}

}  // namespace

void AllocationCounter::Start(size_t upTo) {
    if (upTo > 0) {
        void* warm[2];
        backtrace(warm, 2);
    }
    allocations = 0;
    traced = 0;
    tracing = {};
    traceUpTo = upTo;
    counting = true;
}

size_t AllocationCounter::Stop() {
    counting = false;
    return allocations;
}

double AllocationCounter::TracingMilliseconds() {
    return std::chrono::duration<double, std::milli>(tracing).count();
}

std::vector<std::vector<void*>> AllocationCounter::TracedStacks() {
    std::vector<std::vector<void*>> out;
    for (size_t i = 0; i < traced; ++i)
        out.emplace_back(stacks[i].frames.begin() + 1, stacks[i].frames.begin() + stacks[i].depth);
    return out;
}

std::vector<std::string> AllocationCounter::Describe(const std::vector<std::vector<void*>>& traces,
                                                     int depth) {
    std::set<void*> addresses;
    for (const auto& trace : traces) addresses.insert(trace.begin(), trace.end());
    const std::map<void*, std::vector<Call>> names = Symbolise(addresses);
    std::vector<std::string> out;
    for (const auto& trace : traces) {
        std::vector<Call> calls;
        for (void* address : trace) {
            const auto found = names.find(address);
            if (found == names.end() || found->second.empty())
                calls.push_back({"?", "?"});
            else
                calls.insert(calls.end(), found->second.begin(), found->second.end());
        }
        // From the innermost call that is not the library's own; the library call that
        // allocated (a vector growing, a string made) follows it on the first line.
        size_t first = 0;
        while (first < calls.size() && IsLibraryFrame(calls[first].function, calls[first].place))
            ++first;
        std::string text;
        for (size_t i = first; i < calls.size() && int(i - first) < depth; ++i) {
            text += (i > first ? "\n      <- " : "") + calls[i].function + " at " + calls[i].place;
            if (i > first || first == 0) continue;
            std::string library = calls[first - 1].function;
            if (library.size() > 100) library = library.substr(0, 97) + "...";
            text += "  [" + library + "]";
        }
        if (text.empty() && !calls.empty()) text = calls.front().function;
        out.push_back(text);
    }
    return out;
}

}  // namespace bench

void* operator new(size_t size) {
    return bench::Allocate(size);
}
void* operator new[](size_t size) {
    return bench::Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    std::free(memory);
}
