// Texts rendered into RGBA bitmaps with Pango, without a window.
#include "runtime/platform/TextBitmap.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

// Builds a style with only the family and size set, so the other fields keep STextStyle's defaults
// and each test can change one setting at a time against an otherwise equal style.
STextStyle Style(const std::string& family, int size) {
    STextStyle style;
    style.family = family;
    style.size = size;
    return style;
}

// Alpha is every fourth byte starting at index 3; a pixel counts as covered when its alpha is
// above 128, i.e. more than half inked, which makes the count a measure of how much ink a text
// leaves.
int CoveredPixels(const STextBitmap& bitmap) {
    int covered = 0;
    for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4) covered += bitmap.rgba[i] > 128;
    return covered;
}

// The lowest row with any covered pixel, -1 for none.
int LowestInkedRow(const STextBitmap& bitmap) {
    // Rows are scanned from the bottom up, so the first inked row found is the lowest; pixel (x,
    // y) has its alpha at (y * width + x) * 4 + 3.
    for (int y = bitmap.height - 1; y >= 0; --y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4 + 3] > 128) return y;
    return -1;
}

TEST(TextBitmapTest, RendersTheTextInItsColourWithCoverageAsAlpha) {
    STextStyle style = Style("Liberation Sans", 32);
    style.r = 200, style.g = 10, style.b = 30;
    const STextBitmap bitmap = RenderTextBitmap("Hello", style);
    ASSERT_GT(bitmap.width, 40);
    ASSERT_GT(bitmap.height, 30);
    ASSERT_EQ(bitmap.rgba.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    EXPECT_GT(CoveredPixels(bitmap), 100);
    bool someOpaque = false, someClear = false;
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        // The three colour bytes are packed as r * 65536 + g * 256 + b so one comparison checks
        // them all; every pixel, clear ones included, must carry the text colour, with coverage
        // only in alpha.
        EXPECT_EQ(bitmap.rgba[i] * 65536 + bitmap.rgba[i + 1] * 256 + bitmap.rgba[i + 2], 200 * 65536 + 10 * 256 + 30);
        someOpaque |= bitmap.rgba[i + 3] == 255;
        someClear |= bitmap.rgba[i + 3] == 0;
    }
    // Needing both fully opaque and fully clear pixels shows that alpha follows coverage rather
    // than being one value over the whole bitmap.
    EXPECT_TRUE(someOpaque && someClear);
}

TEST(TextBitmapTest, FontsAndStylesChangeTheShape) {
    const STextBitmap sans = RenderTextBitmap("iiiiiiii", Style("Liberation Sans", 24));
    const STextBitmap mono = RenderTextBitmap("iiiiiiii", Style("Liberation Mono", 24));
    EXPECT_GT(mono.width, sans.width + 20);  // every character of a monospaced font is as wide as "m"

    STextStyle bold = Style("Liberation Sans", 24);
    bold.bold = true;
    EXPECT_GT(CoveredPixels(RenderTextBitmap("Brambly", bold)),
              CoveredPixels(RenderTextBitmap("Brambly", Style("Liberation Sans", 24))));

    STextStyle underlined = Style("Liberation Sans", 24);
    underlined.underline = true;
    // An underline is drawn below the glyphs, so the lowest inked row moves down, to a larger y.
    EXPECT_GT(LowestInkedRow(RenderTextBitmap("ace", underlined)),
              LowestInkedRow(RenderTextBitmap("ace", Style("Liberation Sans", 24))));
}

TEST(TextBitmapTest, EmptyTextsAndSizesOutOfRangeGiveTheEmptyBitmap) {
    const struct {
        std::string text;
        int size;
    } cases[] = {{"", 20},
                 {"x", 0},
                 {"x", -3},
                 {"x", kMaxTextSize + 1},
                 {"x", 2147483647},
                 {std::string(1, '\0'), 20},
                 {std::string(200000, 'W'), 20},              // wider than any bitmap may be
                 {std::string(kMaxTextBytes + 1, '\n'), 1}};  // too long to lay out
    // Each case must give no size and no pixel bytes: empty text, sizes at 0, negative, just over
    // kMaxTextSize and at the largest int, a lone zero byte, a text too wide and one over
    // kMaxTextBytes.
    for (const auto& c : cases) {
        const STextBitmap bitmap = RenderTextBitmap(c.text, Style("Liberation Sans", c.size));
        // The message shows size and text length rather than the text, which may be huge or
        // unprintable.
        EXPECT_EQ(bitmap.width + bitmap.height, 0) << c.size << " " << c.text.size();
        EXPECT_TRUE(bitmap.rgba.empty());
    }
}

TEST(TextBitmapTest, ZeroBytesAreDroppedAndTheRestStillShows) {
    const STextBitmap withZero = RenderTextBitmap(std::string("a\0b", 3), Style("Liberation Sans", 20));
    const STextBitmap without = RenderTextBitmap("ab", Style("Liberation Sans", 20));
    // Equal widths show that the zero byte takes no space and that neither letter around it is
    // lost.
    EXPECT_EQ(withZero.width, without.width);
}

}  // namespace
}  // namespace pimlib
