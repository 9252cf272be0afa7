// Renders one text in a font family, pixel size, style and colour into an RGBA bitmap
// exactly as large as the text's laid-out box, with Pango and Cairo. The bitmap's colour is
// the text colour everywhere; its alpha is how much of each pixel the glyphs cover.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pimlib {

struct STextStyle {
    std::string family;  // UTF-8 font family name; fontconfig picks a fallback for unknown names
    int size = 0;        // em size in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    unsigned char r = 255, g = 255, b = 255;
};

struct STextBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // width * height * 4 bytes, first row at the top
};

// Largest em size rendered; beyond it the result is the empty bitmap (no glyph that large fits a canvas).
inline constexpr int kMaxTextSize = 8192;
// Largest side and pixel count of a text bitmap; bigger texts give the empty bitmap so a
// program cannot make the runtime allocate without bound (16384 is a common texture limit).
inline constexpr int kMaxTextBitmapSide = 16384;
inline constexpr long long kMaxTextBitmapPixels = 32LL * 1024 * 1024;
// Longest text laid out: a longer one cannot fit those limits legibly, and laying it out would
// keep the runtime busy for seconds.
inline constexpr std::size_t kMaxTextBytes = 1024 * 1024;

// The bitmap of a UTF-8 text, or the empty bitmap (0 x 0) for an empty or too long text, a size
// outside 1..kMaxTextSize or a box beyond the limits above. One thread at a time: every text is
// laid out with the same font map.
STextBitmap RenderTextBitmap(const std::string& utf8Text, const STextStyle& style);

// Loads the text libraries, reads fontconfig's configuration and finds the font of the likely
// style as start-up work on a thread of its own, so that a program's first text finds them ready
// instead of waiting for them after its window has opened. Once per process: later calls do
// nothing, and RenderTextBitmap waits for it to end (or starts it itself when nobody did).
void StartTextPreparation(const STextStyle& likelyStyle);

}  // namespace pimlib
