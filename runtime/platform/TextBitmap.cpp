// Text into RGBA bitmaps with Pango (layout, fonts through fontconfig) and Cairo (rasterising).
// The text is drawn in opaque white onto a transparent ARGB surface; the surface's alpha then
// becomes the bitmap's alpha under the requested colour.
#include "runtime/platform/TextBitmap.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace pimlib {
namespace {

template <typename T, void (*Free)(T*)>
struct SFreeWith {
    void operator()(T* p) const { Free(p); }
};
struct SUnrefObject {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using PangoContextPtr = std::unique_ptr<PangoContext, SUnrefObject>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, SUnrefObject>;
using FontDescriptionPtr =
    std::unique_ptr<PangoFontDescription, SFreeWith<PangoFontDescription, pango_font_description_free>>;
using AttrListPtr = std::unique_ptr<PangoAttrList, SFreeWith<PangoAttrList, pango_attr_list_unref>>;
using FontOptionsPtr =
    std::unique_ptr<cairo_font_options_t, SFreeWith<cairo_font_options_t, cairo_font_options_destroy>>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, SFreeWith<cairo_surface_t, cairo_surface_destroy>>;
using CairoPtr = std::unique_ptr<cairo_t, SFreeWith<cairo_t, cairo_destroy>>;

// A layout of the text in the style, with grey-scale anti-aliasing so the alpha is pure coverage.
PangoLayoutPtr MakeLayout(const std::string& text, const STextStyle& style) {
    PangoContextPtr context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    FontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options.get());

    PangoLayoutPtr layout(pango_layout_new(context.get()));
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));

    FontDescriptionPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), style.family.c_str());
    pango_font_description_set_absolute_size(font.get(), static_cast<double>(style.size) * PANGO_SCALE);
    pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font.get(), style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout.get(), font.get());

    AttrListPtr attributes(pango_attr_list_new());
    if (style.underline) pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (style.strikeout) pango_attr_list_insert(attributes.get(), pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout.get(), attributes.get());
    return layout;
}

// The box that holds both the laid-out lines and every inked pixel (italic overhangs included).
PangoRectangle MeasuredBox(PangoLayout* layout) {
    PangoRectangle ink{}, logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    if (ink.width <= 0 || ink.height <= 0) return logical;
    const int left = std::min(ink.x, logical.x), top = std::min(ink.y, logical.y);
    const int right = std::max(ink.x + ink.width, logical.x + logical.width);
    const int bottom = std::max(ink.y + ink.height, logical.y + logical.height);
    return PangoRectangle{left, top, right - left, bottom - top};
}

bool FitsLimits(const PangoRectangle& box) {
    return box.width > 0 && box.height > 0 && box.width <= kMaxTextBitmapSide && box.height <= kMaxTextBitmapSide &&
           static_cast<long long>(box.width) * box.height <= kMaxTextBitmapPixels;
}

}  // namespace

STextBitmap RenderTextBitmap(const std::string& utf8Text, const STextStyle& style) {
    if (utf8Text.empty() || utf8Text.size() > kMaxTextBytes || style.size < 1 || style.size > kMaxTextSize) return {};
    // Pango stops at a zero byte; drop them so the rest of the text still shows.
    std::string text = utf8Text;
    std::erase(text, '\0');
    if (text.empty()) return {};

    PangoLayoutPtr layout = MakeLayout(text, style);
    const PangoRectangle box = MeasuredBox(layout.get());
    if (!FitsLimits(box)) return {};

    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
    CairoPtr cairo(cairo_create(surface.get()));
    cairo_set_source_rgba(cairo.get(), 1, 1, 1, 1);
    cairo_move_to(cairo.get(), -box.x, -box.y);
    pango_cairo_show_layout(cairo.get(), layout.get());
    cairo_surface_flush(surface.get());

    STextBitmap bitmap;
    bitmap.width = box.width;
    bitmap.height = box.height;
    bitmap.rgba.resize(static_cast<size_t>(box.width) * box.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    unsigned char* out = bitmap.rgba.data();
    for (int y = 0; y < box.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < box.width; ++x) {
            *out++ = style.r;
            *out++ = style.g;
            *out++ = style.b;
            *out++ = static_cast<unsigned char>(row[x] >> 24);  // ARGB32 keeps alpha in the top byte
        }
    }
    return bitmap;
}

}  // namespace pimlib
