// A private X server (Xvfb) with a real window manager (openbox) for tests of what only a window
// manager does: maximising, dialogs placed over the program's window, repainting what they uncover.
// The tests inspect the windows and the screen through Xlib.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Xlib's types, named without its header, whose macros would clash with the tests' own.
struct _XDisplay;

namespace wmtest {

using Window = unsigned long;

class CWindowManagerDisplay {
public:
    // Starts Xvfb on a free display number with a screen of width x height and openbox on it,
    // and waits until openbox manages the screen. On failure, started() is false and the test
    // has failed.
    CWindowManagerDisplay(int width, int height);
    ~CWindowManagerDisplay();
    CWindowManagerDisplay(const CWindowManagerDisplay&) = delete;
    CWindowManagerDisplay& operator=(const CWindowManagerDisplay&) = delete;

    bool started() const { return display != nullptr; }
    // "DISPLAY=:<n>", for the environment of the programs shown on it.
    std::string DisplayVariable() const { return "DISPLAY=:" + std::to_string(number); }

    // The managed top-level window (as the window manager lists it) of the process, or whose
    // title is the text; 0 when there is none.
    Window ClientOfProcess(pid_t process);
    Window ClientTitled(const std::string& title);

    // The window's own area (without the frame) in screen coordinates.
    struct SArea {
        int x = 0, y = 0, width = 0, height = 0;
    };
    SArea AreaOf(Window window);
    // The window's area with the frame the window manager put around it (_NET_FRAME_EXTENTS).
    SArea FramedAreaOf(Window window);
    // The screen's area for windows (without panels), from the window manager.
    SArea WorkArea();
    Window TransientFor(Window window);
    // Whether the window manager marks the window maximised both ways.
    bool ShownMaximised(Window window);
    // "<width>x<height>" of the window's first icon image (_NET_WM_ICON), empty when it has none.
    std::string IconSize(Window window);

    void Move(Window window, int x, int y);
    // Minimises the window as its frame's button does, and brings it back.
    void Minimise(Window window);
    void Restore(Window window);
    // Whether the window is minimised (iconic, in the ICCCM's words).
    bool IsMinimised(Window window);
    // Asks the window to close, as the close button of its frame does.
    void Close(Window window);
    // The screen's pixel as 0xRRGGBB.
    unsigned long PixelAt(int x, int y);

    // Waits until the window manager has handled every request that reached the server before
    // this call (the runtime's and the test's): asked to show the window's title again, it does
    // so in its turn (_NET_WM_VISIBLE_NAME). False when it did not within WaitUntil's limit.
    bool WaitForWindowManager(Window window);

    // Calls ready every 20 ms until it is true or the time is up; its last answer. The limit only
    // ends a test whose state never comes: on a loaded machine a window manager and the runtime
    // may take seconds for what takes milliseconds elsewhere.
    static bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = kWaitLimit);
    static constexpr std::chrono::milliseconds kWaitLimit{60000};

    _XDisplay* display = nullptr;

private:
    std::vector<Window> Clients();
    pid_t xvfb = -1;
    pid_t openbox = -1;
    int number = -1;
    std::string home;  // openbox's own, empty home
};

}  // namespace wmtest
