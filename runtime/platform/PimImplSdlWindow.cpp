// The program window: creation with its OpenGL context and icon, title, sizes, the
// window-size operations, cursors, showing and swapping, and the end of the process.
#include "runtime/platform/PimImplSdl.h"

#include "lib/CodePages.h"
#include "lib/ExeResources.h"
#include "lib/Text.h"
#include "runtime/platform/DisplayMetrics.h"
#include "runtime/platform/GlEntryPoints.h"
#include "runtime/platform/HeapWarming.h"
#include "runtime/platform/ProcessEnd.h"
#include "runtime/platform/ProgramEndRequest.h"
#include "runtime/platform/StartupWork.h"
#include "runtime/platform/WindowPlacement.h"
#include "runtime/platform/X11Windows.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace pimlib {
namespace {

// The canvas reaches this far beyond the largest monitor on each axis, so that a window a
// little larger than its monitor (borders off-screen) still shows canvas everywhere.
constexpr int kCanvasMargin = 14;
// The client size a new window gets before the program fixes one.
constexpr int kInitialClientWidth = 800;
constexpr int kInitialClientHeight = 600;
// The user cannot make the window smaller than this.
constexpr int kMinClientSize = 100;

// Process-wide, set when the first platform object is made.
int largestWidthWithMargin = 0;
int largestHeightWithMargin = 0;
int systemDpi = kStandardDpi;

std::string ToUtf8(const std::string& text) {
    return lib::CodePageToUtf8(text, lib::ActiveCodePage());
}

// The runtime's own icon (the program's, in a stand-alone copy), decoded; empty when it has none.
CPimImplSdl::SIcon DecodeOwnIcon() {
    CPimImplSdl::SIcon icon;
    const std::string png = lib::LoadOwnIconImage("PROG_ICO");
    if (png.empty() || png.size() > static_cast<std::size_t>(INT32_MAX)) return icon;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                            &icon.width, &icon.height, &channels, 4);
    if (pixels == nullptr) return {};
    icon.rgba.assign(pixels, pixels + static_cast<std::size_t>(icon.width) * icon.height * 4);
    stbi_image_free(pixels);
    return icon;
}

void SetWindowIcon(SDL_Window* window, CPimImplSdl::SIcon icon) {
    if (icon.rgba.empty()) return;
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                                  icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

// How long the window-size operations wait at most for a window manager that offers to carry out
// a request: it usually takes some milliseconds, but more than a second on a loaded machine. The
// limit only keeps a window manager that never answers from holding the program for ever.
constexpr Uint64 kWindowManagerWaitMs = 5000;

// A video driver with no screen behind it, where nothing waits for a window manager.
bool IsHeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::string(driver) == "offscreen" || std::string(driver) == "dummy";
}

// Where no display can be reached, SDL falls back to a driver without a screen, which would run
// the program invisibly for ever. Such a driver counts only when it was asked for by name (tests
// run under the offscreen driver).
bool CanShowWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    if (!IsHeadlessDriver()) return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked != nullptr && std::string(asked).find(driver) != std::string::npos;
}

}  // namespace

CPimImplSdl::CPimImplSdl() : icon(StartStartupWork(DecodeOwnIcon)) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    ConnectEndRequestToWindow(true);

    int largestWidth = 0, largestHeight = 0;
    LargestDisplaySize(largestWidth, largestHeight);
    largestWidthWithMargin = std::max(largestWidthWithMargin, largestWidth + kCanvasMargin);
    largestHeightWithMargin = std::max(largestHeightWithMargin, largestHeight + kCanvasMargin);
    const int windowWidth = std::min(kInitialClientWidth, std::max(kMinClientSize, largestWidth));
    const int windowHeight = std::min(kInitialClientHeight, std::max(kMinClientSize, largestHeight));
    // Making the window takes long enough to warm the heap for the first frame meanwhile.
    StartHeapWarming(largestWidthWithMargin, largestHeightWithMargin, windowWidth, windowHeight);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Without a window there is no OpenGL context, and creating the canvas ends the process with
    // the missing-OpenGL message, as for any window that cannot be made.
    if (CanShowWindows())
        window = SDL_CreateWindow(ToUtf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, windowWidth,
                                  windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window != nullptr) {
        SDL_SetWindowMinimumSize(window, kMinClientSize, kMinClientSize);
        SDL_SetWindowMaximumSize(window, largestWidthWithMargin, largestHeightWithMargin);
        context = SDL_GL_CreateContext(window);
        if (context != nullptr) SDL_GL_MakeCurrent(window, context);
        // Presenting waits for the display's refresh where the driver can, so drawing programs run
        // at the display's rate instead of as fast as the processor allows.
        SDL_GL_SetSwapInterval(1);
        systemDpi = std::max(systemDpi, ConfiguredDpi(window));
    }
    PumpMessages(false);
    SDL_StartTextInput();
    // Without a context this ends the process after the OpenGL message.
    if (!LoadGlEntryPointsOrTell()) Quit();
}

// The window, its context and SDL's video end with the process. Destroying the window here
// raced with SDL's wake-up of the last event wait, which SDL may still send to the window over
// its second X connection: the server then refused it, and Xlib ended the process with code 1
// after a normal close.
CPimImplSdl::~CPimImplSdl() {
    for (SDL_Cursor* cursor : cursors)
        if (cursor != nullptr) SDL_FreeCursor(cursor);
    ConnectEndRequestToWindow(false);
}

void CPimImplSdl::SetTitle(const std::string& text) {
    title = text;
    if (window != nullptr) SDL_SetWindowTitle(window, ToUtf8(text).c_str());
}

// A minimised window's client area is empty.
int CPimImplSdl::GetWidth() {
    int width = 0, height = 0;
    if (window != nullptr && !minimised) SDL_GL_GetDrawableSize(window, &width, &height);
    return width;
}

int CPimImplSdl::GetHeight() {
    int width = 0, height = 0;
    if (window != nullptr && !minimised) SDL_GL_GetDrawableSize(window, &width, &height);
    return height;
}

int CPimImplSdl::GetMaxWidth() {
    return largestWidthWithMargin;
}
int CPimImplSdl::GetMaxHeight() {
    return largestHeightWithMargin;
}
int CPimImplSdl::GetDefaultFontSize() {
    return kDefaultFontSizeAtStandardDpi * systemDpi / kStandardDpi;
}
bool CPimImplSdl::IsDesktop() {
    return true;
}

// A full-screen or maximised window keeps its size whatever is asked of it; the fixed sizes
// start from a plain window.
void CPimImplSdl::LeaveFullScreen() {
    if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0)
        SDL_SetWindowFullscreen(window, 0);
}

bool CPimImplSdl::FixWindowSize(int width, int height) {
    if (window == nullptr) return false;
    LeaveFullScreen();
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window);
    // First, as the frame of a window the user cannot resize may be narrower.
    SDL_SetWindowResizable(window, SDL_FALSE);
    const SFrameSize frame = WindowFrame();
    PlaceWindow(FittedWindow(std::clamp(width, kMinClientSize, largestWidthWithMargin),
                             std::clamp(height, kMinClientSize, largestHeightWithMargin), frame),
                frame);
    PumpMessages(false);
    return GetWidth() == width && GetHeight() == height;
}

// A window never shown has no frame yet: the window manager is asked what it will be.
SFrameSize CPimImplSdl::WindowFrame() {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0 && RequestFrameExtents(window))
        AwaitWindowManager([&] { return FrameExtents(window).has_value(); }, kWindowManagerWaitMs);
    if (const std::optional<SFrameSize> told = FrameExtents(window)) return *told;
    SFrameSize frame;
    SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right);
    return frame;
}

SScreenBox CPimImplSdl::FittedWindow(int width, int height, const SFrameSize& frame) {
    SScreenBox box{0, 0, width, height};
    if (const std::optional<SScreenBox> area = ClientArea(window, frame)) {
        box.x = area->x;
        box.y = area->y;
    } else {
        SDL_GetWindowPosition(window, &box.x, &box.y);
    }
    SDL_Rect work{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &work) != 0) return box;
    return FitWindowToWorkArea(box, frame, {work.x, work.y, work.w, work.h}, kMinClientSize);
}

// Sizing a fixed-size window makes SDL move it too, by the frame it last heard of: the move that
// follows puts it where it belongs.
void CPimImplSdl::PlaceWindow(const SScreenBox& box, const SFrameSize& frame) {
    SDL_SetWindowSize(window, box.width, box.height);
    if (!MoveFrameTo(window, box.x - frame.left, box.y - frame.top)) SDL_SetWindowPosition(window, box.x, box.y);
}

bool CPimImplSdl::FixWindowSizeCurrent() {
    if (window != nullptr) SDL_SetWindowResizable(window, SDL_FALSE);
    PumpMessages(false);
    return true;
}

bool CPimImplSdl::FixWindowSizeFullScreen() {
    if (window != nullptr) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    PumpMessages(false);
    return true;
}

bool CPimImplSdl::AwaitWindowManager(const std::function<bool()>& done, Uint64 limitMs) {
    if (IsHeadlessDriver()) return true;
    const Uint64 start = SDL_GetTicks64();
    eventsEnabled = false;
    while (!done() && SDL_GetTicks64() - start < limitMs) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(kPumpSliceMs))) {
            if (event.type == SDL_QUIT) Quit();
            HandleEvent(event);
        }
    }
    eventsEnabled = true;
    return done();
}

void CPimImplSdl::FireSizeIfChanged(int oldWidth, int oldHeight) {
    if (GetWidth() != oldWidth || GetHeight() != oldHeight) FireSize();
}

// The window manager maximises the window in its own time; making the window non-resizable before
// it has would pin it at its old size. Window managers that keep only resizable windows maximised
// (openbox) take a window that is made non-resizable out of that state and back to its old place,
// so a window they show maximised is left as it is: its edges cannot be dragged, though the user
// may restore it with the title bar. Like maximising a hidden window on other systems, this shows
// the window.
bool CPimImplSdl::FixWindowSizeMaximized() {
    if (window == nullptr) return true;
    const int oldWidth = GetWidth(), oldHeight = GetHeight();
    const bool wasMaximised = WindowManagerShowsMaximised(window);
    LeaveFullScreen();
    SDL_SetWindowResizable(window, SDL_TRUE);  // a fixed size would keep it from maximising
    ShowWindowIfHidden();
    SDL_MaximizeWindow(window);
    // SDL must know the new size too: the program reads it at once. Where no window manager
    // maximises windows, nothing is waited for; one that offers to but has not within the wait
    // leaves a window of another size than the program is told, which the result says (0).
    const auto maximised = [&] {
        return WindowManagerShowsMaximised(window) &&
               (wasMaximised || GetWidth() != oldWidth || GetHeight() != oldHeight);
    };
    const bool answered = !WindowManagerMaximises(window) || AwaitWindowManager(maximised, kWindowManagerWaitMs);
    if (!WindowManagerShowsMaximised(window)) SDL_SetWindowResizable(window, SDL_FALSE);
    PumpMessages(false);
    FireSizeIfChanged(oldWidth, oldHeight);
    return answered;
}

bool CPimImplSdl::SetMouseCursor(const std::string& shape) {
    static const std::map<std::string, SDL_SystemCursor> kShapes = {
        {"ARROW", SDL_SYSTEM_CURSOR_ARROW}, {"CROSS", SDL_SYSTEM_CURSOR_CROSSHAIR}, {"WAIT", SDL_SYSTEM_CURSOR_WAIT},
        {"NO", SDL_SYSTEM_CURSOR_NO},       {"HAND", SDL_SYSTEM_CURSOR_HAND},
    };
    const auto found = kShapes.find(lib::ToUpper(shape));
    if (found == kShapes.end()) return false;
    SDL_Cursor*& cursor = cursors[found->second];
    if (cursor == nullptr) cursor = SDL_CreateSystemCursor(found->second);
    if (cursor != nullptr) SDL_SetCursor(cursor);
    return true;
}

// The window goes at once; the process may still wait a while for its saves to be written.
void CPimImplSdl::Quit() {
    if (window != nullptr) SDL_HideWindow(window);
    EndProcess(EXIT_SUCCESS);
}

// SDL counts a minimised window as hidden; showing it would restore it. The icon is given to the
// window only now: a hidden window shows it nowhere. Shown, the window has the frame the window
// manager gives it, which may be larger than the one it told before (or it told none): a window
// that no longer fits the work area is made to, where it would be placed anyway.
void CPimImplSdl::ShowWindowIfHidden() {
    if (window == nullptr || minimised || (SDL_GetWindowFlags(window) & (SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED)) != 0)
        return;
    if (icon.valid()) SetWindowIcon(window, icon.get());
    SDL_ShowWindow(window);
    if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
        0)
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const SFrameSize frame = WindowFrame();
    const SScreenBox fitted = FittedWindow(width, height, frame);
    if (fitted.width != width || fitted.height != height) PlaceWindow(fitted, frame);
}

void CPimImplSdl::SwapWindowBuffers() {
    if (window != nullptr) SDL_GL_SwapWindow(window);
}

}  // namespace pimlib
