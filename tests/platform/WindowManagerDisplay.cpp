// Xvfb and openbox as child processes, and the Xlib queries and requests of the window-manager tests.
#include "tests/platform/WindowManagerDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

// The process environment, copied into each child's environment after the extra entries.
extern char** environ;

namespace wmtest {
namespace {

// Starts a program looked up on PATH with the given extra environment entries placed before the
// inherited ones; returns the child's pid, or -1 when posix_spawnp fails. The texts are copied so
// their data() gives the writable char pointers posix_spawnp takes.
pid_t SpawnWith(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                const posix_spawn_file_actions_t* actions) {
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    // Builds the null-terminated pointer array into the given strings; both vectors must stay
    // alive until posix_spawnp has returned.
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (std::string& text : texts) result.push_back(text.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<std::string> argv(arguments);
    std::vector<char*> argvPointers = pointers(argv), environmentPointers = pointers(environment);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0].c_str(), actions, nullptr, argvPointers.data(), environmentPointers.data()) != 0)
        return -1;
    return pid;
}

// Pids of 0 or below stand for a child that was never started and are skipped; after SIGTERM the
// child is reaped so it does not stay behind as a zombie.
void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Reads the display number that Xvfb writes to the descriptor given with -displayfd.
int ReadDisplayNumber(int fd) {
    // Reads until a newline has arrived, each poll waiting at most kWaitLimit; a timeout, end of
    // file or read error stops the loop. Without a newline the result is -1; "99\n" gives 99, as
    // stoi stops at the newline.
    std::string text;
    pollfd entry{fd, POLLIN, 0};
    char buffer[32];
    while (text.find('\n') == std::string::npos &&
           poll(&entry, 1, static_cast<int>(CWindowManagerDisplay::kWaitLimit.count())) == 1) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text.find('\n') == std::string::npos ? -1 : std::stoi(text);
}

// Reads up to 1024 items of a property of the given type; a missing property, another type or a
// format other than 32 gives an empty list. Xlib hands format-32 items over as an array of long,
// hence unsigned long here.
std::vector<unsigned long> ListProperty(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType,
                           &format, &count, &remaining, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

// A window may close while a test asks about it (a runtime that ends before it should): Xlib's
// own handler would then end the test process and leave its servers behind. The failed request
// reads as nothing instead.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

// The error handler is set before anything else can fail. Xvfb picks a free display and writes its
// number to the pipe given with -displayfd; on any failure the constructor reports it and returns
// with display null, and the destructor still stops what was started.
CWindowManagerDisplay::CWindowManagerDisplay(int width, int height) {
    XSetErrorHandler(IgnoreXError);
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    // For 800 by 600 this gives "800x600x24", screen 0 at 24-bit depth.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    xvfb = SpawnWith({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, {},
                     nullptr);
    // The parent's copy of the write end is closed so that, if Xvfb exits before writing, read
    // sees end of file instead of waiting for the full limit.
    close(fds[1]);
    number = xvfb > 0 ? ReadDisplayNumber(fds[0]) : -1;
    close(fds[0]);
    if (number < 0) {
        ADD_FAILURE() << "Xvfb did not start";
        return;
    }
    // A home folder of this process's own, so openbox keeps its settings there; the destructor
    // removes it.
    home = (std::filesystem::temp_directory_path() / ("wm-home-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(home);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptors 1 and 2 of openbox go to /dev/null so its messages stay out of the test output.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    openbox = SpawnWith({"openbox"}, {DisplayVariable(), "HOME=" + home, "XDG_CONFIG_HOME=" + home}, &quiet);
    posix_spawn_file_actions_destroy(&quiet);
    display = XOpenDisplay((":" + std::to_string(number)).c_str());
    // The root window gets _NET_SUPPORTING_WM_CHECK once a window manager has taken over the
    // screen; until then windows would not be framed or managed.
    const bool managed =
        display != nullptr && WaitUntil([&] {
            return !ListProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
        });
    if (!managed) {
        ADD_FAILURE() << "openbox did not start";
        if (display != nullptr) XCloseDisplay(display);
        display = nullptr;
    }
}

// The Xlib connection is closed first, then openbox, then Xvfb; an empty home means the
// constructor never created one.
CWindowManagerDisplay::~CWindowManagerDisplay() {
    if (display != nullptr) XCloseDisplay(display);
    Stop(openbox);
    Stop(xvfb);
    if (!home.empty()) std::filesystem::remove_all(home);
}

// Polls every 20 ms; ready is tried before the deadline is checked, so a condition already true
// succeeds even with a zero limit, and false comes only once the deadline has passed.
bool CWindowManagerDisplay::WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// _NET_CLIENT_LIST is the window manager's list of the windows it manages, read from the root
// window.
std::vector<wmtest::Window> CWindowManagerDisplay::Clients() {
    const std::vector<unsigned long> list =
        ListProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW);
    return {list.begin(), list.end()};
}

// A client matches when its _NET_WM_PID holds exactly one value equal to the process; 0 means no
// managed window of that process.
Window CWindowManagerDisplay::ClientOfProcess(pid_t process) {
    for (Window window : Clients()) {
        const std::vector<unsigned long> pid = ListProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
        if (pid.size() == 1 && static_cast<pid_t>(pid[0]) == process) return window;
    }
    return 0;
}

// Compares the exact WM_NAME title; the fetched name is freed whether it matched or not.
Window CWindowManagerDisplay::ClientTitled(const std::string& title) {
    for (Window window : Clients()) {
        char* name = nullptr;
        const bool found = XFetchName(display, window, &name) && name != nullptr && title == name;
        if (name != nullptr) XFree(name);
        if (found) return window;
    }
    return 0;
}

// The origin is translated to root coordinates, so the area is the client's own, inside any frame;
// when the attributes cannot be read the default SArea is returned.
CWindowManagerDisplay::SArea CWindowManagerDisplay::AreaOf(Window window) {
    XWindowAttributes attributes{};
    SArea area;
    Window child = 0;
    if (!XGetWindowAttributes(display, window, &attributes)) return area;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x, &area.y, &child);
    area.width = attributes.width;
    area.height = attributes.height;
    return area;
}

// With the client at (110, 130), 300 by 200, and extents 5, 5, 25, 5, the framed area is at (105,
// 105), 310 by 230.
CWindowManagerDisplay::SArea CWindowManagerDisplay::FramedAreaOf(Window window) {
    SArea area = AreaOf(window);
    const std::vector<unsigned long> frame = ListProperty(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (frame.size() == 4) {  // left, right, top, bottom
        area.x -= static_cast<int>(frame[0]);
        area.y -= static_cast<int>(frame[2]);
        area.width += static_cast<int>(frame[0] + frame[1]);
        area.height += static_cast<int>(frame[2] + frame[3]);
    }
    return area;
}

// The first four values are x, y, width and height of the first desktop's work area; fewer give an
// empty area.
CWindowManagerDisplay::SArea CWindowManagerDisplay::WorkArea() {
    const std::vector<unsigned long> work =
        ListProperty(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
    if (work.size() < 4) return {};
    return {static_cast<int>(work[0]), static_cast<int>(work[1]), static_cast<int>(work[2]), static_cast<int>(work[3])};
}

Window CWindowManagerDisplay::TransientFor(Window window) {
    Window owner = 0;
    return XGetTransientForHint(display, window, &owner) ? owner : 0;
}

// _NET_WM_ICON starts with the width and height of its first icon, so a 32 by 32 icon gives
// "32x32" and no icon gives an empty text.
std::string CWindowManagerDisplay::IconSize(Window window) {
    const std::vector<unsigned long> icon = ListProperty(display, window, "_NET_WM_ICON", XA_CARDINAL);
    return icon.size() < 2 ? std::string() : std::to_string(icon[0]) + "x" + std::to_string(icon[1]);
}

// Maximised only when both the vertical and the horizontal maximised states are set; one of them
// alone gives false.
bool CWindowManagerDisplay::ShownMaximised(Window window) {
    int found = 0;
    for (const unsigned long state : ListProperty(display, window, "_NET_WM_STATE", XA_ATOM))
        if (state == XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False) ||
            state == XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False))
            ++found;
    return found == 2;
}

void CWindowManagerDisplay::Move(Window window, int x, int y) {
    XMoveWindow(display, window, x, y);
    XSync(display, False);
}

// Iconifying is a request to the window manager; XSync makes sure it has reached the server before
// the test checks the result.
void CWindowManagerDisplay::Minimise(Window window) {
    XIconifyWindow(display, window, DefaultScreen(display));
    XSync(display, False);
}

void CWindowManagerDisplay::Restore(Window window) {
    XMapRaised(display, window);
    XSync(display, False);
}

// The WM_STATE property has the type WM_STATE itself, and its first item is the state the window
// manager gives the window.
bool CWindowManagerDisplay::IsMinimised(Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const std::vector<unsigned long> state = ListProperty(display, window, "WM_STATE", wmState);
    return !state.empty() && state[0] == IconicState;
}

// Sends WM_DELETE_WINDOW through WM_PROTOCOLS, as a close button does, so the program decides how
// to close instead of having its window destroyed.
void CWindowManagerDisplay::Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

bool CWindowManagerDisplay::WaitForWindowManager(Window window) {
    const Atom visibleName = XInternAtom(display, "_NET_WM_VISIBLE_NAME", False);
    XDeleteProperty(display, window, visibleName);
    // The title written again as it stands, which the window manager answers with the title it shows.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* title = nullptr;
    if (XGetWindowProperty(display, window, XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &title) != Success)
        return false;
    // A window without a title reads back as type None and format 0; it is then written as an
    // empty 8-bit STRING.
    XChangeProperty(display, window, XA_WM_NAME, type == None ? XA_STRING : type, format == 0 ? 8 : format,
                    PropModeReplace, title, static_cast<int>(count));
    if (title != nullptr) XFree(title);
    XSync(display, False);
    // The visible name coming back shows the window manager has handled every event up to the
    // rewritten title.
    return WaitUntil([&] {
        Atom shownType = None;
        int shownFormat = 0;
        unsigned long shownCount = 0, shownRemaining = 0;
        unsigned char* shown = nullptr;
        XGetWindowProperty(display, window, visibleName, 0, 1024, False, AnyPropertyType, &shownType, &shownFormat,
                           &shownCount, &shownRemaining, &shown);
        if (shown != nullptr) XFree(shown);
        return shownType != None;
    });
}

// Reads one root-window pixel and keeps its lower 24 bits; ~0UL on failure can never equal a
// masked pixel.
unsigned long CWindowManagerDisplay::PixelAt(int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0UL;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

}  // namespace wmtest
