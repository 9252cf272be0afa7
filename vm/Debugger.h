// The debugger hook: how the machine stops at source lines and reports run-time errors.
// Its break and stop requests may be set from another thread (the debug channel's
// receiver) and are atomic; writers store with release, the machine loads with acquire.
// The breakpoint set is guarded by the hook's mutex.
#pragma once

#include <atomic>
#include <compare>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "vm/CallFrame.h"

namespace vm {

struct SBreakpoint {
    std::string file;  // as debug_file writes it, compared byte for byte
    std::uint64_t line = 0;

    auto operator<=>(const SBreakpoint&) const = default;
};

// How an execution goes on after a stop; any other answer of OnBreak acts as Continue.
enum class DebugMode : int {
    Continue = 0,  // run to the next breakpoint or break request
    StepOver = 1,  // stop at the next line of this function, or in its caller after its end
    StepInto = 2,  // as StepOver, and stop at the start of a called loaded function
    StepOut = 3,   // stop in the caller after this function's end
    Stop = 4,      // end this execution with false, without an error
};

class IDebugger {
public:
    IDebugger() = default;
    IDebugger(const IDebugger&) = delete;
    IDebugger& operator=(const IDebugger&) = delete;
    virtual ~IDebugger() = default;

    // Called on the machine's thread with the complete frame stack, the stopping function's
    // frame on top; may wait as long as it likes. Returns a DebugMode as int.
    virtual int OnBreak(CallFrameStack* frames) = 0;
    // Called once per run-time error, by the function that raised it; the run then ends.
    virtual void OnError(CallFrameStack* frames, const std::string& message) = 0;

    // Whether a breakpoint is set at file and line; looks under the lock (a failure to lock
    // throws std::system_error, a run-time error of the machine).
    bool HasBreakpoint(std::string_view file, std::uint64_t line);

    std::atomic<bool> breakRequested{false};  // stop at the next checked instruction
    std::atomic<bool> stopRequested{false};   // the current execution must end
    std::mutex lock;                          // guards breakpoints
    std::set<SBreakpoint> breakpoints;
};

}  // namespace vm
