// A recording stand-in for the platform, for runtime tests without a window. It records every
// operation it is asked for as one text line, answers from fields a test may set, and its
// event loop delivers a scripted list of window events through the installed sinks.
#pragma once

#include "runtime/PimImpl.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pimlib {

class CFakeImage : public IImageRenderData {
public:
    CFakeImage(double width, double height) : width(width), height(height) {}
    double GetWidth() const override { return width; }
    double GetHeight() const override { return height; }

private:
    double width;
    double height;
};

class CFakePlatform : public IPimImpl {
public:
    // One window event of the script; RunMessageLoop fires it on its sink when the sink is
    // installed, and skips it otherwise, as the real platform does.
    struct SEvent {
        enum class Kind { Size, Keyboard, MouseDown, MouseUp, MouseMove, MouseDrag, Timer };
        Kind kind = Kind::Timer;
        double x = 0;
        double y = 0;
        std::string key;
    };
    static SEvent Size() { return {SEvent::Kind::Size, 0, 0, {}}; }
    static SEvent Timer() { return {SEvent::Kind::Timer, 0, 0, {}}; }
    static SEvent Key(std::string key) { return {SEvent::Kind::Keyboard, 0, 0, std::move(key)}; }
    static SEvent MouseDown(double x, double y) { return {SEvent::Kind::MouseDown, x, y, {}}; }
    static SEvent MouseUp(double x, double y) { return {SEvent::Kind::MouseUp, x, y, {}}; }
    static SEvent MouseMove(double x, double y) { return {SEvent::Kind::MouseMove, x, y, {}}; }
    static SEvent MouseDrag(double x, double y) { return {SEvent::Kind::MouseDrag, x, y, {}}; }

    // The events RunMessageLoop delivers, in order, before it ends ("the window was closed").
    std::deque<SEvent> script;
    bool loopResult = true;  // what RunMessageLoop answers after the script

    // Every operation called, one line each: its name and arguments, numbers written by
    // lib::FormatNumber ("FillRectangle 1 2 3 4 255 0 0 255", "Present", "Fire MouseDown 5 6").
    std::vector<std::string> calls;
    // The recorded lines that begin with the name (followed by a blank or nothing).
    std::vector<std::string> CallsOf(const std::string& name) const;

    // Answers.
    int width = 640;
    int height = 480;
    int maxWidth = 1934;
    int maxHeight = 1094;
    int defaultFontSize = 16;
    bool fixWindowSizeResult = true;
    bool isDesktop = true;
    std::string programPath = "/opt/brambly/vumo";
    std::string settingsPath = "/tmp/brambly-fake/settings.ini";
    std::string saveDialogAnswer;  // empty: cancelled
    std::string openDialogAnswer;
    std::map<std::string, std::string> downloads;  // URL to bytes; others fail (empty text)
    std::string screenshotPng = "PNG";
    // Image bytes that decode, with their size; any other bytes give an image of size 0.
    std::map<std::string, std::pair<double, double>> imageSizes;
    // Text images are this many pixels wide per byte and as high as the font size.
    double textWidthPerByte = 10;

    // State kept as the real platform keeps it.
    std::set<std::string> savedScreens;
    std::string cursor = "ARROW";

    void SetTitle(const std::string& title) override;
    void FillRectangle(const SRectangleShape& shape) override;
    void FillPolygon(const SPolygonShape& shape) override;
    void DrawPolyline(const SPolylineShape& shape) override;
    void FillCircle(const SCircleShape& shape) override;
    std::shared_ptr<IImageRenderData> LoadImageFromBytes(const std::string& bytes) override;
    std::shared_ptr<IImageRenderData> CreateTextImage(const STextImageParams& params) override;
    void DrawImage(const SImagePlacement& placement) override;
    void DrawImageQuad(const SImageQuad& quad) override;
    void ClearScreen() override;
    void Present() override;
    void SaveScreen(const std::string& name) override;
    bool RestoreScreen(const std::string& name) override;
    bool DeleteScreen(const std::string& name) override;
    std::string GetProgramPath() override;
    std::string GetSettingsPath() override;
    std::string SaveFileDialog(const std::string& extension) override;
    std::string OpenFileDialog(const std::string& extension) override;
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
    void PlaySound(const vm::CValue& sound) override;
    void StopSounds() override;
    bool SetMouseCursor(const std::string& shape) override;
    void Screenshot(int x1, int y1, int x2, int y2, std::string& png) override;
    std::string DownloadFile(const std::string& url) override;
    // Ends the test process with exit code 0, as the real platform ends the runtime; test it
    // with a death test.
    [[noreturn]] void Quit() override;
    void KeepResponsive() override;
    bool RunMessageLoop() override;

private:
    void Record(const std::string& line);
    void Deliver(const SEvent& event);
};

}  // namespace pimlib
