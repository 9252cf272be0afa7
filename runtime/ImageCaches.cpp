// The machine's two image caches at work: decoded images keyed by the value's key string
// (the MD5 of its bytes), text images keyed by the text and every parameter of its look.
#include "runtime/Vumo.h"

#include "lib/NumberText.h"

namespace pimlib {
namespace {

std::string Flag(bool flag) {
    return flag ? "1" : "0";
}

// "Hi_Arial_16_0_0_0_0_255_255_255_255" for Hi in 16-pixel Arial, no style, opaque white.
std::string TextImageKey(const STextImageParams& params) {
    const auto number = [](double value) { return lib::FormatNumber(value); };
    return params.text + "_" + params.fontName + "_" + number(params.size) + "_" + Flag(params.bold) + "_" +
           Flag(params.italic) + "_" + Flag(params.underline) + "_" + Flag(params.strikeout) + "_" + number(params.r) +
           "_" + number(params.g) + "_" + number(params.b) + "_" + number(params.a);
}

}  // namespace

IImageRenderData* CVumo::GetImage(const vm::CValue& value) {
    if (value.Kind() != vm::ValueKind::String) return nullptr;
    const std::string& key = value.GetKeyString();
    if (auto cached = imageCache.Get(key)) return cached.get();
    std::shared_ptr<IImageRenderData> image = platform->LoadImageFromBytes(value.ToString());
    if (!image) return nullptr;
    imageCache.Insert(key, image);
    return image.get();
}

IImageRenderData* CVumo::GetTextImage(const vm::CValue& value) {
    STextImageParams params;
    params.text = value.ToString();
    if (params.text.empty()) return nullptr;
    params.fontName = fontName;
    params.size = fontSize;
    params.bold = bold;
    params.italic = italic;
    params.underline = underline;
    params.strikeout = strikeout;
    params.r = colorR;
    params.g = colorG;
    params.b = colorB;
    params.a = colorA;

    const std::string key = TextImageKey(params);
    if (auto cached = textImageCache.Get(key)) return cached.get();
    std::shared_ptr<IImageRenderData> image = platform->CreateTextImage(params);
    if (!image) return nullptr;
    textImageCache.Insert(key, image);
    return image.get();
}

}  // namespace pimlib
