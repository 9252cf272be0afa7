// The recording platform of the runtime tests.
#include "tests/runtime/FakePlatform.h"

#include "lib/NumberText.h"
#include "lib/Text.h"
#include "vm/Value.h"

#include <cstdlib>

namespace pimlib {
namespace {

// Each overload turns one argument into its text in a recorded line: bools become 1 or 0, and
// numbers go through lib::FormatNumber, so whole values such as 30.0 are recorded as "30".
std::string Field(const std::string& text) {
    return text;
}
std::string Field(bool flag) {
    return flag ? "1" : "0";
}
std::string Field(double number) {
    return lib::FormatNumber(number);
}
std::string Field(int number) {
    return lib::FormatNumber(number);
}

// Points are written as x,y pairs separated by blanks inside brackets, for example "[1,2 3,4]"; an
// empty list gives "[]".
std::string Field(const std::deque<SPoint>& points) {
    std::string text;
    for (const SPoint& point : points) text += (text.empty() ? "" : " ") + Field(point.x) + "," + Field(point.y);
    return "[" + text + "]";
}

// The fold expression appends a blank and then each field in argument order, so a call with no
// fields gives just the name.
template <typename... Fields>
std::string Line(const std::string& name, const Fields&... fields) {
    std::string line = name;
    ((line += " " + Field(fields)), ...);
    return line;
}

}  // namespace

std::vector<std::string> CFakePlatform::CallsOf(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& line : calls) {
        // The name must be followed by a blank or end the line, so asking for "DrawImage" does not
        // pick up the lines of "DrawImageQuad".
        if (line == name || line.starts_with(name + " ")) found.push_back(line);
    }
    return found;
}

void CFakePlatform::Record(const std::string& line) {
    calls.push_back(line);
}

// The title is kept as well as recorded, so a test can read the latest one directly.
void CFakePlatform::SetTitle(const std::string& newTitle) {
    title = newTitle;
    Record(Line("SetTitle", newTitle));
}

void CFakePlatform::FillRectangle(const SRectangleShape& s) {
    Record(Line("FillRectangle", s.x1, s.y1, s.x2, s.y2, s.r, s.g, s.b, s.a));
}

void CFakePlatform::FillPolygon(const SPolygonShape& s) {
    Record(Line("FillPolygon", s.points, s.r, s.g, s.b, s.a));
}

void CFakePlatform::DrawPolyline(const SPolylineShape& s) {
    Record(Line("DrawPolyline", s.points, s.r, s.g, s.b, s.a, s.width));
}

void CFakePlatform::FillCircle(const SCircleShape& s) {
    Record(Line("FillCircle", s.x, s.y, s.radius, s.r, s.g, s.b, s.a));
}

std::shared_ptr<IImageRenderData> CFakePlatform::LoadImageFromBytes(const std::string& bytes) {
    Record(Line("LoadImageFromBytes", bytes));
    // Bytes not listed in imageSizes still produce an image, one of size 0 by 0, never a null
    // pointer.
    auto size = imageSizes.find(bytes);
    if (size == imageSizes.end()) return std::make_shared<CFakeImage>(0, 0);
    return std::make_shared<CFakeImage>(size->second.first, size->second.second);
}

std::shared_ptr<IImageRenderData> CFakePlatform::CreateTextImage(const STextImageParams& p) {
    Record(Line("CreateTextImage", p.text, p.fontName, p.size, p.bold, p.italic, p.underline, p.strikeout, p.r, p.g,
                p.b, p.a));
    // The width is proportional to the byte count: "abc" at 10 pixels per byte gives an image 30
    // wide, as high as p.size.
    return std::make_shared<CFakeImage>(textWidthPerByte * static_cast<double>(p.text.size()), p.size);
}

void CFakePlatform::DrawImage(const SImagePlacement& p) {
    // A missing image is recorded with width and height -1 so the call still shows in the log.
    Record(Line("DrawImage", p.x, p.y, p.image ? p.image->GetWidth() : -1, p.image ? p.image->GetHeight() : -1));
}

void CFakePlatform::DrawImageQuad(const SImageQuad& q) {
    Record(Line("DrawImageQuad", q.corners, q.image ? q.image->GetWidth() : -1, q.image ? q.image->GetHeight() : -1));
}

void CFakePlatform::ClearScreen() {
    Record("ClearScreen");
}

void CFakePlatform::Present() {
    Record("Present");
}

void CFakePlatform::SaveScreen(const std::string& name) {
    savedScreens.insert(name);
    Record(Line("SaveScreen", name));
}

// The name is recorded even when no screen was saved under it; the answer tells whether one was.
bool CFakePlatform::RestoreScreen(const std::string& name) {
    Record(Line("RestoreScreen", name));
    return savedScreens.contains(name);
}

bool CFakePlatform::DeleteScreen(const std::string& name) {
    Record(Line("DeleteScreen", name));
    // Only the first delete of a saved name returns true, since erase removes it.
    return savedScreens.erase(name) > 0;
}

std::string CFakePlatform::GetProgramPath() {
    return programPath;
}

std::string CFakePlatform::GetSettingsPath() {
    return settingsPath;
}

std::string CFakePlatform::SaveFileDialog(const std::string& extension) {
    Record(Line("SaveFileDialog", extension));
    return saveDialogAnswer;
}

std::string CFakePlatform::OpenFileDialog(const std::string& extension) {
    Record(Line("OpenFileDialog", extension));
    return openDialogAnswer;
}

int CFakePlatform::GetWidth() {
    return width;
}
int CFakePlatform::GetHeight() {
    return height;
}
int CFakePlatform::GetMaxWidth() {
    return maxWidth;
}
int CFakePlatform::GetMaxHeight() {
    return maxHeight;
}
int CFakePlatform::GetDefaultFontSize() {
    return defaultFontSize;
}

// The answer comes from fixWindowSizeResult so a test can make it fail; the three other fixing
// calls always return true.
bool CFakePlatform::FixWindowSize(int newWidth, int newHeight) {
    Record(Line("FixWindowSize", newWidth, newHeight));
    return fixWindowSizeResult;
}

bool CFakePlatform::FixWindowSizeCurrent() {
    Record("FixWindowSizeCurrent");
    return true;
}

bool CFakePlatform::FixWindowSizeFullScreen() {
    Record("FixWindowSizeFullScreen");
    return true;
}

bool CFakePlatform::FixWindowSizeMaximized() {
    Record("FixWindowSizeMaximized");
    return true;
}

bool CFakePlatform::IsDesktop() {
    return isDesktop;
}

void CFakePlatform::PlaySound(const vm::CValue& sound) {
    Record(Line("PlaySound", sound.ToString()));
}

void CFakePlatform::StopSounds() {
    Record("StopSounds");
}

bool CFakePlatform::SetMouseCursor(const std::string& shape) {
    Record(Line("SetMouseCursor", shape));
    // The shape is matched without regard to case by upper-casing it. An accepted shape is stored
    // in upper case, while a refused one returns false and leaves cursor as it was. Either way the
    // line records the spelling that was passed in.
    std::string upper = lib::ToUpper(shape);
    for (const char* known : {"ARROW", "CROSS", "WAIT", "NO", "HAND"}) {
        if (upper == known) {
            cursor = upper;
            return true;
        }
    }
    return false;
}

void CFakePlatform::Screenshot(int x1, int y1, int x2, int y2, std::string& png) {
    Record(Line("Screenshot", x1, y1, x2, y2));
    // The rectangle is only recorded; the output is always the configured screenshotPng text.
    png = screenshotPng;
}

std::string CFakePlatform::DownloadFile(const std::string& url) {
    Record(Line("DownloadFile", url));
    auto found = downloads.find(url);
    // An unknown URL answers with an empty text.
    return found == downloads.end() ? std::string() : found->second;
}

void CFakePlatform::Quit() {
    // The process ends without recording anything, because the calls could not be inspected
    // afterwards anyway.
    std::exit(0);
}

void CFakePlatform::KeepResponsive() {
    Record("KeepResponsive");
}

bool CFakePlatform::RunMessageLoop() {
    Record("RunMessageLoop");
    try {
        while (!script.empty()) {
            // The event is taken off the script before it is delivered. If a sink throws, the loop
            // ends with false instead of loopResult, the failed event is gone, and later events
            // stay in script.
            SEvent event = script.front();
            script.pop_front();
            Deliver(event);
        }
    } catch (...) {
        return false;
    }
    return loopResult;
}

void CFakePlatform::Deliver(const SEvent& event) {
    using Kind = SEvent::Kind;
    // An event whose sink is not installed is skipped without recording a Fire line.
    switch (event.kind) {
        case Kind::Size:
            if (onSize) {
                Record("Fire Size");
                onSize->Fire();
            }
            break;
        case Kind::Timer:
            if (onTimer) {
                Record("Fire Timer");
                onTimer->Fire();
            }
            break;
        case Kind::Keyboard:
            if (onKeyboard) {
                Record(Line("Fire Keyboard", event.key));
                onKeyboard->Fire(event.key);
            }
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::MouseMove:
        case Kind::MouseDrag: {
            static constexpr const char* kNames[] = {"MouseDown", "MouseUp", "MouseMove", "MouseDrag"};
            std::shared_ptr<IMouseEvent> sinks[] = {onMouseDown, onMouseUp, onMouseMove, onMouseDrag};
            // The index relies on the declared order MouseDown, MouseUp, MouseMove, MouseDrag
            // matching both arrays. MouseMove is 4 and MouseDown is 2, so the index is 2, which
            // selects "MouseMove" and onMouseMove.
            auto index = static_cast<int>(event.kind) - static_cast<int>(Kind::MouseDown);
            if (sinks[index]) {
                Record(Line(std::string("Fire ") + kNames[index], event.x, event.y));
                sinks[index]->Fire(event.x, event.y);
            }
            break;
        }
    }
}

}  // namespace pimlib
