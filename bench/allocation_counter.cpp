#include "allocation_counter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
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

void Record() {
    if (!counting) return;
    ++allocations;
    if (traced < traceUpTo && traced < kMaxTraced) {
        counting = false;  // backtrace may allocate on its first call
        Stack& stack = stacks[traced++];
        stack.depth = backtrace(stack.frames.data(), kFrames);
        counting = true;
    }
}

void* Allocate(size_t size) {
    Record();
    void* memory = std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    return memory;
}

bool IsAllocatorFrame(const std::string& line) {
    for (const char* name : {"bench::", "operator new", "__gnu_cxx::new_allocator",
                             "std::allocator", "std::__new_allocator", "allocate("})
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// "function at file:line" for each address, with one addr2line run per binary.
std::map<void*, std::string> Symbolise(const std::set<void*>& addresses) {
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byFile;
    for (void* address : addresses) {
        Dl_info info;
        if (!dladdr(address, &info) || !info.dli_fname) continue;
        const uintptr_t offset =
            reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
        byFile[info.dli_fname].push_back({address, offset});
    }
    std::map<void*, std::string> names;
    for (const auto& [file, entries] : byFile) {
        const std::string list = std::filesystem::temp_directory_path() / "spotter-bench-addresses";
        if (FILE* out = std::fopen(list.c_str(), "w")) {
            for (const auto& entry : entries) std::fprintf(out, "0x%zx\n", size_t(entry.second));
            std::fclose(out);
        }
        const std::string command = "addr2line -f -C -e '" + file + "' < '" + list + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) continue;
        char function[4096], place[4096];
        for (const auto& entry : entries) {
            if (!std::fgets(function, sizeof function, pipe) ||
                !std::fgets(place, sizeof place, pipe))
                break;
            std::string text = std::string(function) + " at " + place;
            text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
            names[entry.first] = text;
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
    traceUpTo = upTo;
    counting = true;
}

size_t AllocationCounter::Stop() {
    counting = false;
    return allocations;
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
    const std::map<void*, std::string> names = Symbolise(addresses);
    std::vector<std::string> out;
    for (const auto& trace : traces) {
        std::string text;
        int kept = 0;
        for (void* address : trace) {
            if (kept >= depth) break;
            const auto found = names.find(address);
            const std::string line = found == names.end() ? "?" : found->second;
            if (kept == 0 && IsAllocatorFrame(line)) continue;
            text += (kept ? "\n      <- " : "") + line;
            ++kept;
        }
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
