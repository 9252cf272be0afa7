// Text images on the real platform: fonts, styles and colours drawn through the text built-ins,
// and program text reaching Pango through the active code page.
#include "lib/CodePages.h"
#include "runtime/platform/TextBitmap.h"
#include "tests/platform/WindowRun.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

// Counts for one rectangle of the picture; a pixel can add to more than one count, as a pure red
// pixel is both covered and fully red.
struct SInk {
    int covered = 0;     // pixels with any red in them
    int fullRed = 0;     // pixels of pure, opaque red
    int otherColor = 0;  // pixels with green or blue
};

// Walks the rectangle row by row and tallies each pixel's red, green and blue bytes; alpha is
// never read.
SInk InkIn(const SPicture& picture, int left, int top, int width, int height) {
    SInk ink;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            // Pixels are four RGBA bytes in rows of picture.width, so with a width of 100 the
            // pixel at x 10, y 2 starts at byte (2 * 100 + 10) * 4 = 840; the product is taken in
            // std::size_t.
            const unsigned char* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            ink.covered += p[0] > 0;
            ink.fullRed += p[0] == 255 && p[1] == 0 && p[2] == 0;
            ink.otherColor += p[1] != 0 || p[2] != 0;
        }
    return ink;
}

TEST(PimImplSdlTextTest, TextsDrawInTheirFontAndStyleAndIgnoreTheColoursAlpha) {
    SWindowRun run(R"(
SetColor("FF000080")
SetFont("Liberation Sans")
SetFontSize(40)
$sans = GetTextWidth("iiii")
$w = GetTextWidth("Brambly")
$h = GetTextHeight("Brambly")
DrawText(10, 10, "Brambly")
SetFontStyle("bold")
$bold = GetTextWidth("Brambly")
DrawText(10, 100, "Brambly")
SetFontStyle("")
SetFont("Liberation Mono")
$mono = GetTextWidth("iiii")
)");
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    EXPECT_GT(run.Global("$mono").ToNumber(), run.Global("$sans").ToNumber() + 20);
    EXPECT_GT(run.Global("$bold").ToNumber(), run.Global("$w").ToNumber());
    // The bold width serves as the box for both lines, since the bold text is checked to be the
    // wider one.
    const int width = static_cast<int>(run.Global("$bold").ToNumber());
    const int height = static_cast<int>(run.Global("$h").ToNumber());
    ASSERT_GT(height, 30);
    const SPicture picture = run.Picture();
    const SInk regular = InkIn(picture, 10, 10, width, height);
    const SInk bold = InkIn(picture, 10, 100, width, height);
    EXPECT_GT(regular.fullRed, 100);  // glyphs are opaque although the colour's alpha is 128
    EXPECT_EQ(regular.otherColor + bold.otherColor, 0);
    // Bold strokes must cover at least a quarter more pixels than regular ones within the same
    // box.
    EXPECT_GT(bold.covered, regular.covered * 5 / 4);
    // A strip 40 pixels wide just right of the measured width must stay empty, so the width covers
    // all the ink.
    EXPECT_EQ(InkIn(picture, 10 + width, 10, 40, height).covered, 0);  // nothing beyond the measured box
}

TEST(PimImplSdlTextTest, PrintGoesDownLineByLine) {
    SWindowRun run("SetFontSize(30)\nPrint(\"one\")\nPrint(2)\n$h = GetTextHeight(\"one\")");
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    const double height = run.Global("$h").ToNumber();
    // Print starts at y 2 and goes down one text height per call, so after two lines a height of
    // 35 gives 72.
    EXPECT_DOUBLE_EQ(run.machine->printY, 2 + 2 * height);
    const SPicture picture = run.Picture();
    EXPECT_GT(InkIn(picture, 2, 2, 60, static_cast<int>(height)).covered, 20);
    // The second line starts one text height lower and holds a single character, so its box is
    // narrower.
    EXPECT_GT(InkIn(picture, 2, 2 + static_cast<int>(height), 30, static_cast<int>(height)).covered, 10);
}

TEST(PimImplSdlTextTest, ProgramTextIsReadInTheActiveCodePage) {
    const int before = lib::ActiveCodePage();
    CTestPlatform platform;
    STextImageParams params;
    params.fontName = "Liberation Sans";
    params.size = 30;
    params.r = params.g = params.b = params.a = 255;
    STextStyle style;
    style.family = "Liberation Sans";
    style.size = 30;
    // Each case pairs bytes in a single-byte page with the UTF-8 that page gives them; the image
    // must measure the same as the UTF-8 drawn directly.
    const struct {
        int page;
        std::string text;
        std::string utf8;
    } cases[] = {{1252, "\xC0\x80", "\xC3\x80\xE2\x82\xAC"}, {1251, "\xC0\xDF", "\xD0\x90\xD0\xAF"}};
    for (const auto& c : cases) {
        lib::SetCodePage(c.page);
        params.text = c.text;
        const auto image = platform.CreateTextImage(params);
        const STextBitmap expected = RenderTextBitmap(c.utf8, style);
        EXPECT_EQ(image->GetWidth(), expected.width) << c.page;
        EXPECT_EQ(image->GetHeight(), expected.height) << c.page;
    }
    lib::SetCodePage(before);
    // The empty text is drawn after the page is restored and gives an image of width zero.
    params.text = "";
    EXPECT_EQ(platform.CreateTextImage(params)->GetWidth(), 0);
}

}  // namespace
}  // namespace pimlib
