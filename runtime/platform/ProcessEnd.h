// The one way the runtime's process ends, whether its run returned (a normal end or a failure) or
// it ends from inside (Quit, a window closed while a program runs, missing OpenGL): what must be
// done before any end is done here.
#pragma once

namespace pimlib {

// Waits for the start-up work, then ends the process with the exit code.
[[noreturn]] void EndProcess(int exitCode);

}  // namespace pimlib
