// X11 requests of the runtime: a process's windows are found among those the window manager lists
// (_NET_CLIENT_LIST) by their _NET_WM_PID and made transient for the program's window; the window
// manager's marks of a window are read from its _NET_WM_STATE.
#include "runtime/platform/X11Windows.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>

#include <vector>

namespace pimlib {
namespace {

int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// The values of a list property (of 32-bit items, which Xlib hands over as longs), empty when
// the window lacks it.
std::vector<unsigned long> ListProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, 65536, False, type, &actualType, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr && actualType == type && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

}  // namespace

bool MakeProcessWindowsTransientFor(Display* display, Window owner, pid_t process) {
    XSync(display, False);
    const auto previousHandler = XSetErrorHandler(IgnoreError);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom windowPid = XInternAtom(display, "_NET_WM_PID", False);
    bool tied = false;
    for (const unsigned long window : ListProperty(display, DefaultRootWindow(display), clientList, XA_WINDOW)) {
        const std::vector<unsigned long> pid = ListProperty(display, window, windowPid, XA_CARDINAL);
        if (pid.size() == 1 && static_cast<pid_t>(pid[0]) == process) {
            XSetTransientForHint(display, window, owner);
            tied = true;
        }
    }
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    return tied;
}

namespace {

// The window's X11 connection and id, when it is an X11 window.
bool X11WindowOf(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

}  // namespace

bool WindowManagerShowsMaximised(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
    const Atom vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    bool isVertical = false, isHorizontal = false;
    for (const unsigned long state :
         ListProperty(display, xwindow, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM)) {
        isVertical = isVertical || state == vertical;
        isHorizontal = isHorizontal || state == horizontal;
    }
    return isVertical && isHorizontal;
}

}  // namespace pimlib
