// Text into RGBA bitmaps with Pango (layout, fonts through fontconfig) and Cairo (rasterising).
// The text is drawn in opaque white onto a transparent ARGB surface; the surface's alpha then
// becomes the bitmap's alpha under the requested colour. Pango and Cairo are loaded as start-up
// work on a thread of their own, started early by the runtime, so that neither the window's
// creation nor a program without text waits for them.
#include "runtime/platform/TextBitmap.h"

#include "runtime/platform/LibraryFunctions.h"
#include "runtime/platform/StartupWork.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace pimlib {
namespace {

// PangoCairo needs Pango, Cairo and GObject, so its handle finds their functions too.
constexpr char kPangoCairoLibrary[] = "libpangocairo-1.0.so.0";

// The library functions the text needs, each member named as its function.
struct SPangoCairoCalls {
    decltype(&::g_object_unref) g_object_unref = nullptr;
    decltype(&::pango_cairo_font_map_new) pango_cairo_font_map_new = nullptr;
    decltype(&::pango_font_map_create_context) pango_font_map_create_context = nullptr;
    decltype(&::pango_cairo_context_set_font_options) pango_cairo_context_set_font_options = nullptr;
    decltype(&::pango_layout_new) pango_layout_new = nullptr;
    decltype(&::pango_layout_set_text) pango_layout_set_text = nullptr;
    decltype(&::pango_layout_set_font_description) pango_layout_set_font_description = nullptr;
    decltype(&::pango_layout_set_attributes) pango_layout_set_attributes = nullptr;
    decltype(&::pango_layout_get_pixel_extents) pango_layout_get_pixel_extents = nullptr;
    decltype(&::pango_font_description_new) pango_font_description_new = nullptr;
    decltype(&::pango_font_description_free) pango_font_description_free = nullptr;
    decltype(&::pango_font_description_set_family) pango_font_description_set_family = nullptr;
    decltype(&::pango_font_description_set_absolute_size) pango_font_description_set_absolute_size = nullptr;
    decltype(&::pango_font_description_set_weight) pango_font_description_set_weight = nullptr;
    decltype(&::pango_font_description_set_style) pango_font_description_set_style = nullptr;
    decltype(&::pango_attr_list_new) pango_attr_list_new = nullptr;
    decltype(&::pango_attr_list_unref) pango_attr_list_unref = nullptr;
    decltype(&::pango_attr_list_insert) pango_attr_list_insert = nullptr;
    decltype(&::pango_attr_underline_new) pango_attr_underline_new = nullptr;
    decltype(&::pango_attr_strikethrough_new) pango_attr_strikethrough_new = nullptr;
    decltype(&::pango_cairo_show_layout) pango_cairo_show_layout = nullptr;
    decltype(&::cairo_font_options_create) cairo_font_options_create = nullptr;
    decltype(&::cairo_font_options_destroy) cairo_font_options_destroy = nullptr;
    decltype(&::cairo_font_options_set_antialias) cairo_font_options_set_antialias = nullptr;
    decltype(&::cairo_image_surface_create) cairo_image_surface_create = nullptr;
    decltype(&::cairo_image_surface_get_data) cairo_image_surface_get_data = nullptr;
    decltype(&::cairo_image_surface_get_stride) cairo_image_surface_get_stride = nullptr;
    decltype(&::cairo_surface_status) cairo_surface_status = nullptr;
    decltype(&::cairo_surface_flush) cairo_surface_flush = nullptr;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
    decltype(&::cairo_create) cairo_create = nullptr;
    decltype(&::cairo_destroy) cairo_destroy = nullptr;
    decltype(&::cairo_set_source_rgba) cairo_set_source_rgba = nullptr;
    decltype(&::cairo_move_to) cairo_move_to = nullptr;
};

std::optional<SPangoCairoCalls> LoadPangoCairo() {
    void* library = SDL_LoadObject(kPangoCairoLibrary);
    SPangoCairoCalls c;
#define BRAMBLY_FIND(name) BRAMBLY_FIND_FUNCTION(library, c, name)
    const bool found =
        BRAMBLY_FIND(g_object_unref) && BRAMBLY_FIND(pango_cairo_font_map_new) &&
        BRAMBLY_FIND(pango_font_map_create_context) && BRAMBLY_FIND(pango_cairo_context_set_font_options) &&
        BRAMBLY_FIND(pango_layout_new) && BRAMBLY_FIND(pango_layout_set_text) &&
        BRAMBLY_FIND(pango_layout_set_font_description) && BRAMBLY_FIND(pango_layout_set_attributes) &&
        BRAMBLY_FIND(pango_layout_get_pixel_extents) && BRAMBLY_FIND(pango_font_description_new) &&
        BRAMBLY_FIND(pango_font_description_free) && BRAMBLY_FIND(pango_font_description_set_family) &&
        BRAMBLY_FIND(pango_font_description_set_absolute_size) && BRAMBLY_FIND(pango_font_description_set_weight) &&
        BRAMBLY_FIND(pango_font_description_set_style) && BRAMBLY_FIND(pango_attr_list_new) &&
        BRAMBLY_FIND(pango_attr_list_unref) && BRAMBLY_FIND(pango_attr_list_insert) &&
        BRAMBLY_FIND(pango_attr_underline_new) && BRAMBLY_FIND(pango_attr_strikethrough_new) &&
        BRAMBLY_FIND(pango_cairo_show_layout) && BRAMBLY_FIND(cairo_font_options_create) &&
        BRAMBLY_FIND(cairo_font_options_destroy) && BRAMBLY_FIND(cairo_font_options_set_antialias) &&
        BRAMBLY_FIND(cairo_image_surface_create) && BRAMBLY_FIND(cairo_image_surface_get_data) &&
        BRAMBLY_FIND(cairo_image_surface_get_stride) && BRAMBLY_FIND(cairo_surface_status) &&
        BRAMBLY_FIND(cairo_surface_flush) && BRAMBLY_FIND(cairo_surface_destroy) && BRAMBLY_FIND(cairo_create) &&
        BRAMBLY_FIND(cairo_destroy) && BRAMBLY_FIND(cairo_set_source_rgba) && BRAMBLY_FIND(cairo_move_to);
#undef BRAMBLY_FIND
    if (!found) return std::nullopt;
    return c;
}

// The libraries and the one font map every text is laid out with (its fonts are found once and
// kept). Made by the preparation's thread, then only read; the font map lives as long as the process.
struct STextEngine {
    SPangoCairoCalls calls;
    PangoFontMap* fontMap = nullptr;
};
// Set by the preparation before it ends; null for good when the libraries cannot be loaded.
// Others read it only after waiting for the preparation.
const STextEngine* engine = nullptr;

// Frees through the library function that member holds; only objects made after the engine was
// set are ever freed.
template <auto Member>
struct SFreeWith {
    template <typename T>
    void operator()(T* p) const {
        (engine->calls.*Member)(p);
    }
};
using PangoContextPtr = std::unique_ptr<PangoContext, SFreeWith<&SPangoCairoCalls::g_object_unref>>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, SFreeWith<&SPangoCairoCalls::g_object_unref>>;
using FontDescriptionPtr =
    std::unique_ptr<PangoFontDescription, SFreeWith<&SPangoCairoCalls::pango_font_description_free>>;
using AttrListPtr = std::unique_ptr<PangoAttrList, SFreeWith<&SPangoCairoCalls::pango_attr_list_unref>>;
using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, SFreeWith<&SPangoCairoCalls::cairo_font_options_destroy>>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, SFreeWith<&SPangoCairoCalls::cairo_surface_destroy>>;
using CairoPtr = std::unique_ptr<cairo_t, SFreeWith<&SPangoCairoCalls::cairo_destroy>>;

// A layout of the text in the style, with grey-scale anti-aliasing so the alpha is pure coverage.
PangoLayoutPtr MakeLayout(const STextEngine& prepared, const std::string& text, const STextStyle& style) {
    const SPangoCairoCalls& pc = prepared.calls;
    PangoContextPtr context(pc.pango_font_map_create_context(prepared.fontMap));
    FontOptionsPtr options(pc.cairo_font_options_create());
    pc.cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pc.pango_cairo_context_set_font_options(context.get(), options.get());

    PangoLayoutPtr layout(pc.pango_layout_new(context.get()));
    pc.pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));

    FontDescriptionPtr font(pc.pango_font_description_new());
    pc.pango_font_description_set_family(font.get(), style.family.c_str());
    pc.pango_font_description_set_absolute_size(font.get(), static_cast<double>(style.size) * PANGO_SCALE);
    pc.pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pc.pango_font_description_set_style(font.get(), style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pc.pango_layout_set_font_description(layout.get(), font.get());

    AttrListPtr attributes(pc.pango_attr_list_new());
    if (style.underline)
        pc.pango_attr_list_insert(attributes.get(), pc.pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (style.strikeout) pc.pango_attr_list_insert(attributes.get(), pc.pango_attr_strikethrough_new(TRUE));
    pc.pango_layout_set_attributes(layout.get(), attributes.get());
    return layout;
}

// The box that holds both the laid-out lines and every inked pixel (italic overhangs included).
PangoRectangle MeasuredBox(const SPangoCairoCalls& pc, PangoLayout* layout) {
    PangoRectangle ink{}, logical{};
    pc.pango_layout_get_pixel_extents(layout, &ink, &logical);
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

// The bitmap of a text that is not empty and holds no zero byte.
STextBitmap Rasterise(const STextEngine& prepared, const std::string& text, const STextStyle& style) {
    const SPangoCairoCalls& pc = prepared.calls;
    PangoLayoutPtr layout = MakeLayout(prepared, text, style);
    const PangoRectangle box = MeasuredBox(pc, layout.get());
    if (!FitsLimits(box)) return {};

    SurfacePtr surface(pc.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height));
    if (pc.cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
    CairoPtr cairo(pc.cairo_create(surface.get()));
    pc.cairo_set_source_rgba(cairo.get(), 1, 1, 1, 1);
    pc.cairo_move_to(cairo.get(), -box.x, -box.y);
    pc.pango_cairo_show_layout(cairo.get(), layout.get());
    pc.cairo_surface_flush(surface.get());

    STextBitmap bitmap;
    bitmap.width = box.width;
    bitmap.height = box.height;
    bitmap.rgba.resize(static_cast<size_t>(box.width) * box.height * 4);
    const unsigned char* data = pc.cairo_image_surface_get_data(surface.get());
    const int stride = pc.cairo_image_surface_get_stride(surface.get());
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

// Drawing a sample in the likely style reads fontconfig's configuration, loads that font and
// waits for the font matching that Pango runs on a thread of its own, so that none of it is still
// running when the process ends.
constexpr char kSampleText[] = "Ag";

void Prepare(const STextStyle& likelyStyle) {
    std::optional<SPangoCairoCalls> calls = LoadPangoCairo();
    if (!calls) return;
    engine = new STextEngine{*calls, calls->pango_cairo_font_map_new()};
    Rasterise(*engine, kSampleText, likelyStyle);
}

std::mutex preparationLock;
std::shared_future<void> preparation;  // valid once started; ready once ended

// Returns once the preparation has ended, starting it first when nobody did.
void AwaitPreparation(const STextStyle& likelyStyle) {
    StartTextPreparation(likelyStyle);
    std::shared_future<void> started;
    {
        std::lock_guard guard(preparationLock);
        started = preparation;
    }
    started.wait();
}

}  // namespace

void StartTextPreparation(const STextStyle& likelyStyle) {
    std::lock_guard guard(preparationLock);
    if (!preparation.valid()) preparation = StartStartupWork([likelyStyle] { Prepare(likelyStyle); }).share();
}

STextBitmap RenderTextBitmap(const std::string& utf8Text, const STextStyle& style) {
    if (utf8Text.empty() || utf8Text.size() > kMaxTextBytes || style.size < 1 || style.size > kMaxTextSize) return {};
    // Pango stops at a zero byte; drop them so the rest of the text still shows.
    std::string text = utf8Text;
    std::erase(text, '\0');
    if (text.empty()) return {};
    AwaitPreparation(style);
    if (engine == nullptr) return {};
    return Rasterise(*engine, text, style);
}

}  // namespace pimlib
