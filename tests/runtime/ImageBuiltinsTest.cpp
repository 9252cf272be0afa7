// The image and text built-ins and the image caches behind them, run as BASIC programs on the
// recording platform.
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

using Calls = std::vector<std::string>;

// images maps a text's bytes to the width and height the recording platform gives when it decodes
// it. windowWidth sets the platform's width, which the Screenshot test uses as its right-hand
// limit.
std::unique_ptr<SRuntimeRun> RunBasic(const std::string& source,
                                      const std::map<std::string, std::pair<double, double>>& images = {},
                                      int windowWidth = 640) {
    auto run = std::make_unique<SRuntimeRun>();
    run->platform->imageSizes = images;
    run->platform->width = windowWidth;
    EXPECT_TRUE(run->Load(CompileBasic(source)));
    EXPECT_TRUE(run->machine->Run()) << source;
    return run;
}

std::string Results(SRuntimeRun& run, const std::vector<std::string>& names) {
    std::string text;
    // Joins the descriptions with single spaces, so a whole row of results compares as one line.
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + Describe(run.Global(name));
    return text;
}

TEST(ImageBuiltinsTest, OnlyTextsAreImagesAndUndecodableOnesDrawNothing) {
    auto run = RunBasic(
        "$a = DrawImage(1, 2, 42)\n$b = DrawImage(1, 2, \"junk\")\n$c = IsImage(\"junk\")\n"
        "$d = IsImage(\"PIC\")\n$e = GetImageWidth(\"PIC\")\n$f = GetImageHeight(\"PIC\")\n$g = GetImageWidth(7)",
        {{"PIC", {30, 20}}});
    // A number is never an image: DrawImage(…, 42) and GetImageWidth(7) give 0. "junk" is a text,
    // so DrawImage gives 1 even though IsImage says it is no image.
    EXPECT_EQ(Results(*run, {"$a", "$b", "$c", "$d", "$e", "$f", "$g"}), "0 1 0 1 30 20 0");
    EXPECT_EQ(run->platform->CallsOf("DrawImage"), Calls{"DrawImage 1 2 0 0"});
    // "junk" is used twice and "PIC" three times, so the result of a decode, a failed one too, is
    // reused.
    EXPECT_EQ(run->platform->CallsOf("LoadImageFromBytes").size(), 2u);  // junk and PIC, each once
}

TEST(ImageBuiltinsTest, QuadsAndRectanglesPassTheirCornersInOrder) {
    auto run = RunBasic(
        "DrawImageRectangle(30, 1, 10, 2, \"PIC\")\nDrawImageQuad(1, 2, 3, 4, 5, 6, 7, 8, \"PIC\")\n"
        "$t = DrawTextRectangle(0, 0, 5, 5, \"\")",
        {{"PIC", {30, 20}}});
    // The rectangle's corners go (x1,y1), (x2,y1), (x2,y2), (x1,y2) in argument order, unsorted
    // even though 30 > 10. The last two numbers are PIC's size. An empty text draws nothing and
    // gives 0.
    EXPECT_EQ(run->platform->CallsOf("DrawImageQuad"),
              (Calls{"DrawImageQuad [30,1 10,1 10,2 30,2] 30 20", "DrawImageQuad [1,2 3,4 5,6 7,8] 30 20"}));
    EXPECT_EQ(Describe(run->Global("$t")), "0");
}

TEST(ImageBuiltinsTest, PrintMovesDownByEachLinesHeightUntilClearScreen) {
    auto run = RunBasic(
        "SetFontSize(10)\nPrint(\"one\")\n$e = Print(\"\")\nSetFontSize(30)\nPrint(12.5)\n"
        "ClearScreen()\nPrint(\"back\")");
    EXPECT_EQ(Describe(run->Global("$e")), "0");
    // Print("") draws nothing and does not move. 12.5 goes 10 lower, the height of the line
    // printed before it. ClearScreen brings the next Print back to 2,2.
    EXPECT_EQ(run->platform->CallsOf("DrawImage"),
              (Calls{"DrawImage 2 2 30 10", "DrawImage 2 12 40 30", "DrawImage 2 2 40 30"}));
    // Index 1 is 12.5, because the empty Print renders no image; the number is rendered as its
    // text.
    EXPECT_EQ(run->platform->CallsOf("CreateTextImage")[1], "CreateTextImage 12.5 Arial 30 0 0 0 0 255 255 255 255");
}

TEST(ImageBuiltinsTest, TextImagesAreRenderedOncePerTextAndLook) {
    auto run = RunBasic(
        "DrawText(0, 0, \"Hi\")\n$w = GetTextWidth(\"Hi\")\nSetColor(\"red\")\nDrawText(0, 0, \"Hi\")\n"
        "SetFontStyle(\"b\")\n$h = GetTextHeight(\"Hi\")\n$n = GetTextWidth(\"\")\n$z = DrawText(0, 0, null)");
    // The two GetTextWidth("Hi") results reuse the first rendering. The empty text and null give 0
    // without rendering.
    EXPECT_EQ(Results(*run, {"$w", "$h", "$n", "$z"}), "20 16 0 0");
    // A rendering is reused only while the text, font, size, style and colour match. The red
    // colour and then the bold flag (1) each force a new one.
    EXPECT_EQ(run->platform->CallsOf("CreateTextImage"), (Calls{"CreateTextImage Hi Arial 16 0 0 0 0 255 255 255 255",
                                                                "CreateTextImage Hi Arial 16 0 0 0 0 255 0 0 255",
                                                                "CreateTextImage Hi Arial 16 1 0 0 0 255 0 0 255"}));
}

TEST(ImageBuiltinsTest, TheImageCacheKeepsTheThousandMostRecentlyUsedImages) {
    auto run = RunBasic(
        "$first = \"image 1\"\n"
        "FOR i = 1 TO 1000\n  DrawImage(0, 0, \"image \" & i)\nNEXT\n"
        "DrawImage(0, 0, $first)\n"          // a hit: image 1 becomes the most recently used
        "DrawImage(0, 0, \"image 1001\")\n"  // evicts image 2, the least recently used
        "DrawImage(0, 0, \"image \" & 1)\n"  // another value with the same bytes: still a hit
        "DrawImage(0, 0, \"image 2\")");     // decoded again
    EXPECT_EQ(run->machine->imageCache.Size(), 1000u);
    const Calls loads = run->platform->CallsOf("LoadImageFromBytes");
    // 1000 first decodes, then image 1001, then image 2 again after it was evicted: 1002 in all.
    ASSERT_EQ(loads.size(), 1002u);
    EXPECT_EQ(loads[1000], "LoadImageFromBytes image 1001");
    EXPECT_EQ(loads[1001], "LoadImageFromBytes image 2");
}

TEST(ImageBuiltinsTest, ScreenshotLimitsAndOrdersItsCorners) {
    auto run = RunBasic(
        "$png = Screenshot(500, 10, 10, 20)\nScreenshot(-5, 900, 3, -7)\n"
        "$none = RestoreScreen(\"a\")\nSaveScreen(\"a\")\n$other = RestoreScreen(\"A\")\n$same = RestoreScreen(\"a\")\n"
        "$deleted = DeleteScreen(\"a\")\n$gone = RestoreScreen(\"a\")",
        {}, 400);
    // With width 400, x 500 is limited to 400 and each pair of corners is sorted. In the second
    // call the negative values pass unchanged and 900 becomes 480.
    EXPECT_EQ(run->platform->CallsOf("Screenshot"), (Calls{"Screenshot 10 10 400 20", "Screenshot -5 -7 3 480"}));
    // Screen names are case-sensitive ("A" finds nothing). Once deleted, "a" restores nothing.
    EXPECT_EQ(Results(*run, {"$png", "$none", "$other", "$same", "$deleted", "$gone"}), "\"PNG\" 0 0 1 1 0");
}

}  // namespace
}  // namespace pimlib
