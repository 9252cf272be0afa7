// Text images: the program's code-page text and font name go to Pango as UTF-8, and the
// rendered bitmap becomes a texture.
#include "runtime/platform/PimImplSdl.h"

#include "lib/CodePages.h"
#include "runtime/platform/ImageRenderDataGL.h"
#include "runtime/platform/TextBitmap.h"

namespace pimlib {

std::shared_ptr<IImageRenderData> CPimImplSdl::CreateTextImage(const STextImageParams& params) {
    const int page = lib::ActiveCodePage();
    STextStyle style;
    style.family = lib::CodePageToUtf8(params.fontName, page);
    style.size = params.size;
    style.bold = params.bold;
    style.italic = params.italic;
    style.underline = params.underline;
    style.strikeout = params.strikeout;
    // Only the low byte of each part counts; the colour's alpha does not take part.
    style.r = static_cast<unsigned char>(params.r);
    style.g = static_cast<unsigned char>(params.g);
    style.b = static_cast<unsigned char>(params.b);

    const STextBitmap bitmap = RenderTextBitmap(lib::CodePageToUtf8(params.text, page), style);
    if (bitmap.width == 0 || bitmap.height == 0) return std::make_shared<CImageRenderDataGL>();
    return std::make_shared<CImageRenderDataGL>(CreateTexture(bitmap.width, bitmap.height, bitmap.rgba.data()),
                                                bitmap.width, bitmap.height);
}

}  // namespace pimlib
