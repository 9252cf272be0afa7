// The runtime's virtual machine: the loaded program plus everything a program running in a
// window needs — the platform, the drawing state the built-ins share, the built-in functions,
// the program's directives and the start of a run (event handlers, main program, event loop).
#pragma once

#include "runtime/ImageLruCache.h"
#include "runtime/PimImpl.h"
#include "vm/VirtualMachine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pimlib {

// The font of a program's text until it picks another.
inline constexpr char kDefaultFontName[] = "Arial";

class CVumo : public vm::CVirtualMachine {
public:
    // Registers every built-in group and takes the default font size from the platform.
    explicit CVumo(std::shared_ptr<IPimImpl> platform);
    ~CVumo() override;

    // Installs the program's event handlers, runs the main program, presents the canvas once
    // and runs the platform's event loop. False when the main program did not end normally
    // (then nothing is presented) or when the event loop ended by an exception. A main program
    // ended by the end request quits, as when its window is closed.
    bool Start();

    // "#program" sets the window title, "#codepage" switches the active code page; every other
    // directive is ignored.
    void OnDirective(const std::string& name, const std::string& value) override;

    // Steady-clock milliseconds at construction; GetTime counts from here.
    int64_t startTime;
    std::shared_ptr<IPimImpl> platform;
    ImageLruCache imageCache;      // decoded images by the value's key string
    ImageLruCache textImageCache;  // text images by text and look

    // The image of a value whose scalar is a text (decoded once, then cached), or null.
    // Not owning: the cache keeps it; use it at once, before anything else is cached.
    IImageRenderData* GetImage(const vm::CValue& value);
    // The image of the value's text in the current font, size, style and colour, or null for
    // an empty text. Not owning, as GetImage.
    IImageRenderData* GetTextImage(const vm::CValue& value);

    // Drawing state shared by the main program and every event handler for the whole run.
    double printTop = 2.0;  // where ClearScreen puts the print position back
    double printX = 2.0;    // left edge of every Print line
    double printY = 2.0;    // top of the next Print line
    std::string fontName = kDefaultFontName;
    int32_t fontSize = 28;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int32_t colorR = 255;
    int32_t colorG = 255;
    int32_t colorB = 255;
    int32_t colorA = 255;
    double lineWidth = 1.0;
};

}  // namespace pimlib
