// Checks of the machine's own invariants (how the loader leaves instructions, what the
// interpreter relies on) in builds without NDEBUG: a failed check names the condition and
// where it stands, and aborts. Release builds compile the checks out.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace vm {

[[noreturn]] inline void AssertionFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: machine invariant failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace vm

#ifdef NDEBUG
#define VM_ASSERT(condition) static_cast<void>(0)
#else
#define VM_ASSERT(condition) ((condition) ? static_cast<void>(0) : vm::AssertionFailed(#condition, __FILE__, __LINE__))
#endif
