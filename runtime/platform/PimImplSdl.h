// The runtime's concrete platform on Linux: one SDL2 window with an OpenGL compatibility
// context over the canvas of IPimImplGL, the event loops that turn SDL events into calls of the
// program's event sinks, window sizes, cursors, the title, text images and process end.
// Its operations are split by concern over PimImplSdl*.cpp files.
#pragma once

#include "runtime/platform/FileDialog.h"
#include "runtime/platform/PimImplGL.h"
#include "runtime/platform/SoundPlayer.h"
#include "runtime/platform/WindowPlacement.h"

#include <SDL2/SDL.h>

#include <array>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace pimlib {

class CPimImplSdl : public IPimImplGL {
public:
    // Creates the hidden window and its OpenGL context (the canvas follows when first needed; the
    // window's icon is decoded and the heap warmed for the first frame meanwhile, as start-up
    // work); ends the process with a message box when OpenGL lacks what the canvas needs.
    CPimImplSdl();
    // Frees the members only: the window and the context end with the process.
    ~CPimImplSdl() override;

    // Window (PimImplSdlWindow.cpp)
    void SetTitle(const std::string& title) override;
    int GetWidth() override;
    int GetHeight() override;
    int GetMaxWidth() override;
    int GetMaxHeight() override;
    int GetDefaultFontSize() override;
    bool FixWindowSize(int width, int height) override;
    bool FixWindowSizeCurrent() override;
    bool FixWindowSizeFullScreen() override;
    bool FixWindowSizeMaximized() override;
    bool IsDesktop() override;
    bool SetMouseCursor(const std::string& shape) override;
    [[noreturn]] void Quit() override;
    void ShowWindowIfHidden() override;
    void SwapWindowBuffers() override;

    // Events and loops (PimImplSdlEvents.cpp)
    void KeepResponsive() override;
    bool RunMessageLoop() override;
    // Handles every pending event without delivering any to the program; with limit, stops
    // after about 10 ms. Used by the window-size operations, and by the debugger while the
    // program is stopped.
    void PumpMessages(bool limit);

    // Text images (PimImplSdlText.cpp)
    std::shared_ptr<IImageRenderData> CreateTextImage(const STextImageParams& params) override;

    // Paths, dialogs, sound and downloads (their own files)
    std::string GetProgramPath() override;
    std::string GetSettingsPath() override;
    std::string SaveFileDialog(const std::string& extension) override;
    std::string OpenFileDialog(const std::string& extension) override;
    void PlaySound(const vm::CValue& sound) override;
    void StopSounds() override;
    std::string DownloadFile(const std::string& url) override;

    // A window icon, decoded to RGBA; empty when there is none.
    struct SIcon {
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
    };

    SDL_Window* window = nullptr;  // null when it could not be created
    SDL_GLContext context = nullptr;
    std::string lastError;  // why an exception ended the event loop
    CSoundPlayer sound;     // the sound thread and the one audio device

protected:
    // One window event: the program's sinks get it only while the event loop runs and no
    // internal pump is active.
    void HandleEvent(const SDL_Event& event);

private:
    // The event loops and the limited pump take events for at most this long at a time, so the
    // timer handler and the program keep running while events pour in.
    static constexpr Uint64 kPumpSliceMs = 10;

    void FireKey(const std::string& text);
    void FireMouse(const std::shared_ptr<IMouseEvent>& sink, double x, double y);
    // A size change: OnSize when deliverable, and the window shows the canvas again.
    void FireSize();
    void PresentIfChanged();
    void LeaveFullScreen();
    // The frame the window manager puts around the window; for a window never shown, asked of
    // the window manager first (none while it does not tell).
    SFrameSize WindowFrame();
    // The window at that client size where it stands, made to fit, with that frame, into the
    // work area of its display.
    SScreenBox FittedWindow(int width, int height, const SFrameSize& frame);
    // Sizes and moves the window's client area to the box.
    void PlaceWindow(const SScreenBox& box, const SFrameSize& frame);
    // Handles events without delivering them until done() or limitMs have passed; at once under
    // a driver without a screen. False when it gave up.
    bool AwaitWindowManager(const std::function<bool()>& done, Uint64 limitMs);
    // OnSize (when deliverable) if the client area is no longer oldWidth x oldHeight.
    void FireSizeIfChanged(int oldWidth, int oldHeight);
    // Shows a file dialog tied to the window and keeps the window painted while it is open
    // (FileDialog.cpp).
    std::string ShowDialog(EFileDialog kind, const std::string& extension);
    // Handles the pending events (for about 10 ms at most with limit); false when the window was
    // closed.
    bool HandlePendingEvents(bool limit);

    bool eventsEnabled = true;                                  // false while an internal pump runs
    bool inEventLoop = false;                                   // true while RunMessageLoop runs
    bool minimised = false;                                     // the client area has no size meanwhile
    bool altHeld = false;                                       // Alt was down at the last key press
    std::future<SIcon> icon;                                    // taken just before the window first shows
    std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors{};  // created on first use
};

}  // namespace pimlib
