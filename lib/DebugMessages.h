// The codes of the debug channel's messages, shared by the IDE's and the runtime's debuggers.
// Codes 2025-2030 go from the IDE to the runtime, 3025-3027 from the runtime to the IDE;
// a receiver ignores every other code.
#pragma once

namespace lib {

enum DebugMessage : int {
    AppComBreak = 2025,        // empty: stop at the next statement with debug lines
    AppComContinue = 2026,     // empty
    AppComStepInto = 2027,     // empty
    AppComStepOver = 2028,     // empty
    AppComStepOut = 2029,      // empty
    AppComBreakpoints = 2030,  // "(" line ")" file, lines joined with CR LF
    AppComStopped = 3025,      // the state text
    AppComCrashed = 3026,      // the error message, CR LF, the state text
    AppComHello = 3027,        // the runtime's own channel handle in decimal
};

}  // namespace lib
