// Contrast of text on its background.
#include "ide/core/pages/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace ide {

namespace {

// The linear light of one 8-bit sRGB part.
double LinearPart(int part) {
    const double value = std::clamp(part, 0, 255) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(SRgb colour) {
    return 0.2126 * LinearPart(colour.red) + 0.7152 * LinearPart(colour.green) + 0.0722 * LinearPart(colour.blue);
}

SRgb Mix(SRgb from, SRgb to, double share) {
    const auto part = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {part(from.red, to.red), part(from.green, to.green), part(from.blue, to.blue)};
}

}  // namespace

double ContrastRatio(SRgb a, SRgb b) {
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

SRgb ReadableOn(SRgb text, SRgb background) {
    if (ContrastRatio(text, background) >= kReadableContrast) return text;
    // Black or white reaches at least the square root of 21 (4.58) on any background.
    const SRgb black{0, 0, 0};
    const SRgb white{255, 255, 255};
    const SRgb end = ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    // The contrast grows as the share of the end grows: the least share that reads, to a
    // 256th (one step of a part), keeps as much of the page's colour as it can.
    int low = 0;
    int high = 256;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (ContrastRatio(Mix(text, end, middle / 256.0), background) >= kReadableContrast) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return high == 256 ? end : Mix(text, end, high / 256.0);
}

}  // namespace ide
