// The runtime's status line: white text in the default font on the cleared canvas.
#include "runtime/platform/StatusLine.h"

#include "runtime/Vumo.h"

namespace pimlib {
namespace {

// Where the line starts, as far from the window's edges as a program's first printed line.
constexpr double kMargin = 2.0;
constexpr int kOpaque = 255;

}  // namespace

void ShowStatusLine(IPimImpl& platform, const std::string& text) {
    STextImageParams params;
    params.text = text;
    params.fontName = kDefaultFontName;
    params.size = platform.GetDefaultFontSize();
    params.r = params.g = params.b = params.a = kOpaque;
    const std::shared_ptr<IImageRenderData> line = platform.CreateTextImage(params);
    platform.ClearScreen();
    platform.DrawImage(SImagePlacement{kMargin, kMargin, line.get()});
    platform.Present();
}

}  // namespace pimlib
