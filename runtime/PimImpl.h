// The platform interface: the only way the runtime library reaches the window, the canvas,
// dialogs, sound and the network. The platform reports failure by its results (false, an empty
// text, an image of size 0), never by exceptions; everything is called on the main thread.
#pragma once

#include "runtime/EventSinks.h"
#include "runtime/ImageRenderData.h"
#include "runtime/PlatformRecords.h"

#include <memory>
#include <string>

namespace vm {
class CValue;
}

namespace pimlib {

class IPimImpl {
public:
    // Event sinks, filled by the machine's Start; empty when the program has no handler.
    // The platform only calls Fire on them and never changes them.
    std::shared_ptr<INotifyEvent> onSize;
    std::shared_ptr<IKeyboardEvent> onKeyboard;
    std::shared_ptr<IMouseEvent> onMouseDown;
    std::shared_ptr<IMouseEvent> onMouseUp;
    std::shared_ptr<IMouseEvent> onMouseMove;  // moves without the left button
    std::shared_ptr<IMouseEvent> onMouseDrag;  // moves with the left button held
    std::shared_ptr<INotifyEvent> onTimer;     // once per pass of the event loop
    std::string title;                         // window title, active code page

    virtual ~IPimImpl() = default;

    // Stores the title and shows it as the window caption.
    virtual void SetTitle(const std::string& title) = 0;

    // Canvas drawing; each drawing operation marks the canvas as changed.
    virtual void FillRectangle(const SRectangleShape& shape) = 0;
    virtual void FillPolygon(const SPolygonShape& shape) = 0;    // fewer than 3 points: nothing
    virtual void DrawPolyline(const SPolylineShape& shape) = 0;  // fewer than 2 points: nothing
    virtual void FillCircle(const SCircleShape& shape) = 0;
    // Never empty: bytes that do not decode give an image of size 0 that draws nothing.
    virtual std::shared_ptr<IImageRenderData> LoadImageFromBytes(const std::string& bytes) = 0;
    // An image exactly as large as the text's measured box.
    virtual std::shared_ptr<IImageRenderData> CreateTextImage(const STextImageParams& params) = 0;
    virtual void DrawImage(const SImagePlacement& placement) = 0;
    virtual void DrawImageQuad(const SImageQuad& quad) = 0;
    virtual void ClearScreen() = 0;  // transparent black
    // Shows the canvas in the window (showing the window the first time).
    virtual void Present() = 0;

    // Named copies of the whole canvas; names are compared byte for byte.
    virtual void SaveScreen(const std::string& name) = 0;
    virtual bool RestoreScreen(const std::string& name) = 0;  // false: no copy of that name
    virtual bool DeleteScreen(const std::string& name) = 0;   // false: no copy of that name

    // Paths and file dialogs; a dialog gives an empty text when cancelled.
    virtual std::string GetProgramPath() = 0;
    virtual std::string GetSettingsPath() = 0;  // its folder is created when missing
    virtual std::string SaveFileDialog(const std::string& extension) = 0;
    virtual std::string OpenFileDialog(const std::string& extension) = 0;

    // Window and screen sizes in pixels.
    virtual int GetWidth() = 0;  // client area
    virtual int GetHeight() = 0;
    virtual int GetMaxWidth() = 0;  // largest monitor plus 14; also the canvas width
    virtual int GetMaxHeight() = 0;
    virtual int GetDefaultFontSize() = 0;                   // 16 x system DPI / 96
    virtual bool FixWindowSize(int width, int height) = 0;  // true when the client size is then the request
    virtual bool FixWindowSizeCurrent() = 0;
    virtual bool FixWindowSizeFullScreen() = 0;
    virtual bool FixWindowSizeMaximized() = 0;
    virtual bool IsDesktop() = 0;

    // Sound: plays the MP3 data of the value's text asynchronously; the value may change or
    // die right after the call.
    virtual void PlaySound(const vm::CValue& sound) = 0;
    virtual void StopSounds() = 0;

    // "ARROW", "CROSS", "WAIT", "NO" or "HAND" in any letter case; false for any other name.
    virtual bool SetMouseCursor(const std::string& shape) = 0;

    // Presents the canvas, then puts the PNG of the window rectangle [x1, x2) x [y1, y2) into png;
    // callers pass x1 <= x2 and y1 <= y2. png stays unchanged on failure.
    virtual void Screenshot(int x1, int y1, int x2, int y2, std::string& png) = 0;

    // The bytes behind the URL, or an empty text on any failure.
    virtual std::string DownloadFile(const std::string& url) = 0;

    // Ends the process with exit code 0 at once.
    [[noreturn]] virtual void Quit() = 0;

    // Handles pending window messages for a short while without delivering events.
    virtual void KeepResponsive() = 0;

    // The event loop after the main program: delivers events until the window is closed;
    // true when it ended normally, false when an exception ended it.
    virtual bool RunMessageLoop() = 0;
};

}  // namespace pimlib
