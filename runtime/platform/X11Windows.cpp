// X11 requests of the runtime: a process's windows are found among those the window manager lists
// (_NET_CLIENT_LIST) by their _NET_WM_PID and made transient for the program's window; the window
// manager's marks of a window are read from its _NET_WM_STATE, and the frame it puts around a
// window from its _NET_FRAME_EXTENTS.
#include "runtime/platform/X11Windows.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>

#include <algorithm>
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

namespace {

// Whether the running window manager lists the hint among those it supports (_NET_SUPPORTED).
bool WindowManagerSupports(Display* display, const char* hint) {
    const Atom wanted = XInternAtom(display, hint, False);
    for (const unsigned long supported :
         ListProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM))
        if (supported == wanted) return true;
    return false;
}

}  // namespace

bool WindowManagerMaximises(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return true;
    return WindowManagerSupports(display, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           WindowManagerSupports(display, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool RequestFrameExtents(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow) || !WindowManagerSupports(display, "_NET_REQUEST_FRAME_EXTENTS"))
        return false;
    XDeleteProperty(display, xwindow, XInternAtom(display, "_NET_FRAME_EXTENTS", False));
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = xwindow;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    return true;
}

std::optional<SFrameSize> FrameExtents(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return std::nullopt;
    const std::vector<unsigned long> extents =
        ListProperty(display, xwindow, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL);
    if (extents.size() != 4) return std::nullopt;
    // No side of a frame is wider than a screen; this keeps a broken answer within an int.
    constexpr unsigned long kWidestSide = 1UL << 16;
    const auto side = [&](std::size_t index) { return static_cast<int>(std::min(extents[index], kWidestSide)); };
    return SFrameSize{side(2), side(0), side(3), side(1)};  // told as left, right, top, bottom
}

std::optional<SScreenBox> ClientArea(SDL_Window* window, const SFrameSize& frame) {
    Display* display = nullptr;
    Window xwindow = 0;
    XWindowAttributes attributes{};
    if (!X11WindowOf(window, display, xwindow) || !XGetWindowAttributes(display, xwindow, &attributes))
        return std::nullopt;
    SScreenBox area{attributes.x + frame.left, attributes.y + frame.top, attributes.width, attributes.height};
    Window child = 0;
    if (attributes.map_state != IsUnmapped)
        XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &area.x, &area.y, &child);
    return area;
}

bool MoveFrameTo(SDL_Window* window, int x, int y) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return false;
    XMoveWindow(display, xwindow, x, y);
    XFlush(display);
    return true;
}

}  // namespace pimlib
