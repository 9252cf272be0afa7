// The one way the runtime's process ends, whether its run returned (a normal end or a failure) or
// it ends from inside (Quit, a window closed while a program runs, missing OpenGL): what must be
// done before any end is done here.
#pragma once

namespace pimlib {

// Gives the program's saves their last chance (the window should be gone by then: the wait can
// take a few seconds), waits for the start-up work, then ends the process with the exit code.
[[noreturn]] void EndProcess(int exitCode);

}  // namespace pimlib
