// The contrast of text on its background, and the nearest readable colour for text that does
// not reach it: the page's colour where it reads, else only as much darker or lighter as needed.
#include "ide/core/pages/TextContrast.h"

#include <gtest/gtest.h>

namespace {

using ide::SRgb;

TEST(TextContrast, RatiosRunFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(ide::ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(ide::ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(ide::ContrastRatio({0x3D, 0x7E, 0xC9}, {0x3D, 0x7E, 0xC9}), 1.0);
    // Pure blue on white, a known value of the measure.
    EXPECT_NEAR(ide::ContrastRatio({0, 0, 255}, {255, 255, 255}), 8.59, 0.01);
}

TEST(TextContrast, TextThatDoesNotReadIsMovedOnlyAsFarAsItNeeds) {
    struct SCase {
        const char* name;
        SRgb text;
        SRgb background;
        bool darker;  // the result is darker than the text (else lighter, or the same)
    };
    const SCase cases[] = {
        {"light text on a light box", {0xEE, 0xEE, 0xEE}, {0xF3, 0xF0, 0xE6}, true},
        {"white on a light box", {255, 255, 255}, {0xF3, 0xF0, 0xE6}, true},
        {"dark blue on dark grey", {0x00, 0x00, 0xFF}, {0x2A, 0x2C, 0x30}, false},
        {"red on dark grey", {0xFF, 0x00, 0x00}, {0x2A, 0x2C, 0x30}, false},
        {"black on black", {0, 0, 0}, {0, 0, 0}, false},
        {"grey on middle grey", {0x80, 0x80, 0x80}, {0x77, 0x77, 0x77}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(ide::ContrastRatio(c.text, c.background), ide::kReadableContrast);
        const SRgb readable = ide::ReadableOn(c.text, c.background);
        EXPECT_GE(ide::ContrastRatio(readable, c.background), ide::kReadableContrast);
        const int before = c.text.red + c.text.green + c.text.blue;
        const int after = readable.red + readable.green + readable.blue;
        EXPECT_EQ(after < before, c.darker) << before << " " << after;
        // Not further than needed: just past the limit, unless only black or white reads.
        const bool extreme = after == 0 || after == 3 * 255;
        if (!extreme) {
            EXPECT_LT(ide::ContrastRatio(readable, c.background), ide::kReadableContrast + 0.1);
        }
    }
}

TEST(TextContrast, TextThatReadsKeepsItsColour) {
    const SRgb texts[] = {{0, 0, 0}, {0x2F, 0x61, 0x9B}, {0xA3, 0x15, 0x15}};
    for (const SRgb& text : texts) {
        const SRgb kept = ide::ReadableOn(text, {255, 255, 255});
        EXPECT_EQ(kept.red, text.red);
        EXPECT_EQ(kept.green, text.green);
        EXPECT_EQ(kept.blue, text.blue);
    }
}

}  // namespace
