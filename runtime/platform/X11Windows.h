// What the runtime asks of X11 directly, beyond SDL: tying a window of another process (a dialog
// shown by a helper program) to the program's window, whether the window manager has maximised
// the window, and the frame it puts around the window.
#pragma once

#include "runtime/platform/WindowPlacement.h"

#include <sys/types.h>

#include <optional>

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

// Whether a window manager runs that maximises windows (it lists _NET_WM_STATE_MAXIMIZED_VERT and
// _HORZ among the hints it supports); true for a window that is no X11 one, whose system does.
bool WindowManagerMaximises(SDL_Window* window);

// Asks the window manager for the frame it puts around the window, which it answers in
// _NET_FRAME_EXTENTS also before the window shows; a frame told earlier is forgotten. False when
// the window manager offers no such answer or the window is no X11 one.
bool RequestFrameExtents(SDL_Window* window);

// The frame the window manager has told for the window; none while it has told none, or for a
// window that is no X11 one.
std::optional<SFrameSize> FrameExtents(SDL_Window* window);

// Where the window's client area stands, or will stand once shown with that frame (the window
// manager puts the frame's corner where a window not yet shown stands); none for a window that is
// no X11 one.
std::optional<SScreenBox> ClientArea(SDL_Window* window, const SFrameSize& frame);

// Moves the window so that its frame's top-left corner is at (x, y), as the window manager takes
// a move; false for a window that is no X11 one. (SDL would place it by the frame it last heard
// of, which for a window not yet shown is often none.)
bool MoveFrameTo(SDL_Window* window, int x, int y);

}  // namespace pimlib
