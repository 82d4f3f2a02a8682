#pragma once
// Counts the heap allocations that go through operator new while counting is on, and can keep
// the call stacks of the first few of them to say where they come from.

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

class AllocationCounter {
public:
    // Starts counting from zero; with `traceUpTo` > 0 also keeps that many call stacks.
    static void Start(size_t traceUpTo = 0);
    // Stops counting and returns the count since Start.
    static size_t Stop();
    // Milliseconds spent keeping call stacks since Start, for a caller that times what it
    // counted to leave out.
    static double TracingMilliseconds();

    // The call stacks kept since Start, as return addresses, innermost call first.
    static std::vector<std::vector<void*>> TracedStacks();
    // Stacks as readable text, one entry each: `depth` calls from the first that is not the
    // library's own, inlined calls included, each "function at file:line", the first followed
    // by the library call that allocated.
    static std::vector<std::string> Describe(const std::vector<std::vector<void*>>& stacks,
                                             int depth);
};

}  // namespace bench
