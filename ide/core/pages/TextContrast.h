// How well text reads on what is behind it, by the contrast ratio of the two colours' relative
// luminance (the measure of the web's accessibility guidelines), and the nearest colour that
// reads well where a page's own colour does not.
#pragma once

namespace ide {

// A colour's parts, 0 to 255.
struct SRgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Text and its background reach this ratio at least, so that the text reads well: 4.5 to 1.
inline constexpr double kReadableContrast = 4.5;

// From 1 (the same luminance) to 21 (black and white), whichever colour is the lighter.
double ContrastRatio(SRgb a, SRgb b);

// text when it reaches kReadableContrast on background; otherwise text mixed with black or white
// (the one that stands out more on background), only as far as it needs to reach it.
SRgb ReadableOn(SRgb text, SRgb background);

}  // namespace ide
