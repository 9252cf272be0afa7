// The codes of the debug channel's messages, shared by the IDE's and the runtime's debuggers.
// Codes 2025-2031 go from the IDE to the runtime, 3025-3027 from the runtime to the IDE;
// a receiver ignores every other code.
#pragma once

#include <chrono>

namespace lib {

// How long the IDE gives a runtime that it asked to end (AppComEnd) before it kills it: the
// runtime's last wait for its saves (5 s), and a margin for a busy machine.
inline constexpr std::chrono::seconds kEndOrderGrace{10};

enum DebugMessage : int {
    AppComBreak = 2025,        // empty: stop at the next statement with debug lines
    AppComContinue = 2026,     // empty
    AppComStepInto = 2027,     // empty
    AppComStepOver = 2028,     // empty
    AppComStepOut = 2029,      // empty
    AppComBreakpoints = 2030,  // "(" line ")" file, lines joined with CR LF
    AppComEnd = 2031,          // empty: end the program as closing its window does
    AppComStopped = 3025,      // the state text
    AppComCrashed = 3026,      // the error message, CR LF, the state text
    AppComHello = 3027,        // the runtime's own channel handle in decimal
};

}  // namespace lib
