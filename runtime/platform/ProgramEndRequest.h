// Requests from outside that the program end the way closing its window ends it: the signals a
// session or a user sends (SIGTERM at logout, SIGINT, SIGHUP) and the debugging IDE's Stop.
// Whatever the main thread is doing, it then takes the window-closed road: an event loop or pump
// meets a window-closed event, and the program's loops and pauses end (vm::CEndRequest), after
// which the run ends through Quit. The window goes at once; the saves get the end's wait.
#pragma once

#include "vm/EndRequest.h"

namespace pimlib {

// The request the machine's program watches; made once, it stays made.
vm::CEndRequest& ProgramEndRequest();

// From now on SIGTERM, SIGINT and SIGHUP request the end instead of ending the process at once.
// Called first thing in main.
void HandleEndSignals();

// Requests the end, from any thread but a signal handler.
void RequestProgramEnd();

// The platform tells when its window's events start and stop working: a request reaches them as
// a closed window while they work, and one made before they started is handed over then.
void ConnectEndRequestToWindow(bool connected);

}  // namespace pimlib
