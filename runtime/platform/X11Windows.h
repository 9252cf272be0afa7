// What the runtime asks of X11 directly, beyond SDL: tying a window of another process (a dialog
// shown by a helper program) to the program's window, and whether the window manager has
// maximised the window.
#pragma once

#include <sys/types.h>

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

namespace pimlib {

// Marks the top-level windows of the process as transient for owner; false while the process
// has none yet (or there is no window manager listing windows). Errors of windows that vanish
// meanwhile are ignored.
bool MakeProcessWindowsTransientFor(Display* display, Window owner, pid_t process);

// Whether the window manager marks the window maximised (_NET_WM_STATE), which it does once it
// has made it so; for a window that is no X11 one, SDL's mark, which SDL sets as soon as it asks.
bool WindowManagerShowsMaximised(SDL_Window* window);

}  // namespace pimlib
