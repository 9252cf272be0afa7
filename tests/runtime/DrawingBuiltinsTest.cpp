// The drawing state and shape built-ins, run as BASIC programs on the recording platform.
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

using Calls = std::vector<std::string>;

// Runs the BASIC main program on a fresh machine.
std::unique_ptr<SRuntimeRun> RunBasic(const std::string& source) {
    // Each call builds its own machine and recording platform, so no state carries over between
    // cases.
    auto run = std::make_unique<SRuntimeRun>();
    // These are EXPECTs rather than ASSERTs, so the run is still returned and inspected. A compile
    // failure has already reported itself in CompileBasic, and its empty text is what Load
    // receives.
    EXPECT_TRUE(run->Load(CompileBasic(source)));
    run->platform->calls.clear();  // the title directive's SetTitle
    EXPECT_TRUE(run->machine->Run()) << source;
    return run;
}

// The machine's current colour components in R,G,B,A order, joined by commas; after
// SetColor("FF000080") this reads "255,0,0,128".
std::string Color(const CVumo& machine) {
    return std::to_string(machine.colorR) + "," + std::to_string(machine.colorG) + "," +
           std::to_string(machine.colorB) + "," + std::to_string(machine.colorA);
}

// Every program first sets colour 01020304, so a refused argument shows up as the colour staying
// 1,2,3,4 with result 0. For the number 123456, its text is read as the hexadecimal pairs 12, 34
// and 56, which give 18, 52 and 86; a six-character text gets alpha 255.
TEST(DrawingBuiltinsTest, SetColorTakesNamesAndHexadecimalTexts) {
    struct Case {
        std::string argument;
        std::string result;
        std::string color;  // starting from 1,2,3,4
    };
    const Case cases[] = {
        {"\"rEd\"", "1", "255,0,0,255"},
        {"\"green\"", "1", "0,255,0,255"},
        {"\"PINK\"", "1", "255,192,203,255"},
        {"\"FF000080\"", "1", "255,0,0,128"},
        {"\"ff0000\"", "1", "255,0,0,255"},
        {"\"BANANA\"", "1", "186,0,0,255"},  // any six characters: pairs read as far as they are digits
        {"123456", "1", "18,52,86,255"},     // a number by its text
        {"\"FFF\"", "0", "1,2,3,4"},
        {"\"\"", "0", "1,2,3,4"},
        {"\"red \"", "0", "1,2,3,4"},
    };
    // Each case runs in a fresh machine, so the starting colour is always the one set by the
    // program's first line.
    for (const Case& c : cases) {
        auto run = RunBasic("SetColor(\"01020304\")\n$result = SetColor(" + c.argument + ")");
        EXPECT_EQ(Describe(run->Global("$result")), c.result) << c.argument;
        EXPECT_EQ(Color(*run->machine), c.color) << c.argument;
    }
}

// The program first sets "US", so flags start at underline and strikeout. A refused argument such
// as "BOLDITALIC" or "x" keeps 0011 and returns 0. An accepted one replaces all four flags: "BBI"
// may repeat a letter, and "" or "normal" clears every flag.
TEST(DrawingBuiltinsTest, SetFontStyleTakesWordsOrLetterSets) {
    struct Case {
        std::string argument;
        std::string result;
        std::string flags;  // bold italic underline strikeout, starting from 0 0 1 1
    };
    const Case cases[] = {
        {"BI", "1", "1100"},     {"ib", "1", "1100"},         {"BBI", "1", "1100"},
        {"", "1", "0000"},       {"bold", "1", "1000"},       {"Strikethrough", "1", "0001"},
        {"normal", "1", "0000"}, {"BOLDITALIC", "0", "0011"}, {"x", "0", "0011"},
    };
    for (const Case& c : cases) {
        auto run = RunBasic("SetFontStyle(\"US\")\n$result = SetFontStyle(\"" + c.argument + "\")");
        const CVumo& m = *run->machine;
        // The flags are written in the order bold, italic, underline, strikeout, matching the
        // expected strings.
        const std::string flags = std::string() + (m.bold ? "1" : "0") + (m.italic ? "1" : "0") +
                                  (m.underline ? "1" : "0") + (m.strikeout ? "1" : "0");
        EXPECT_EQ(Describe(run->Global("$result")), c.result) << c.argument;
        EXPECT_EQ(flags, c.flags) << c.argument;
    }
}

// SetFontSize(12.9) is accepted and leaves fontSize at 12, while -1 is refused. A line width of 0
// is accepted and -0.5 is refused. An empty font name is accepted and stored as it is.
TEST(DrawingBuiltinsTest, SizesAndWidthsRefuseNegativeValues) {
    auto run = RunBasic(
        "$a = SetFontSize(12.9)\n$b = SetFontSize(-1)\n$c = SetLineWidth(0)\n$d = SetLineWidth(-0.5)\n"
        "$e = SetFont(\"\")");
    // The two results are concatenated, so "10" means the first call returned 1 and the second
    // returned 0.
    EXPECT_EQ(Describe(run->Global("$a")) + Describe(run->Global("$b")), "10");
    EXPECT_EQ(run->machine->fontSize, 12);
    EXPECT_EQ(Describe(run->Global("$c")) + Describe(run->Global("$d")), "10");
    EXPECT_EQ(run->machine->lineWidth, 0.0);
    EXPECT_EQ(Describe(run->Global("$e")), "1");
    EXPECT_EQ(run->machine->fontName, "");
}

// The colour and width set beforehand appear in every recorded shape, and only the polyline
// carries the width. The circle's negative radius -7 reaches the platform unchanged, and
// DrawRectangle's own value is null.
TEST(DrawingBuiltinsTest, ShapesGoToThePlatformInTheCurrentColourAndWidth) {
    auto run = RunBasic(
        "SetColor(\"0000FF80\")\nSetLineWidth(3)\n"
        "$r = DrawRectangle(30, 40, 10, 20)\nDrawLine(1, 2, 3, 4)\nDrawCircle(5, 6, -7)");
    EXPECT_EQ(Describe(run->Global("$r")), "null");
    EXPECT_EQ(run->platform->calls, (Calls{"FillRectangle 30 40 10 20 0 0 255 128",
                                           "DrawPolyline [1,2 3,4] 0 0 255 128 3", "FillCircle 5 6 -7 0 0 255 128"}));
}

// Points pair the items of both arrays from index 1 until either array has no item. With five x
// values and three y values this gives three points, and swapping the arrays gives the same three
// pairs reversed.
TEST(DrawingBuiltinsTest, PolygonPointsEndAtTheFirstMissingItemWhichReadingCreates) {
    auto run = RunBasic(
        "$xs[1] = 10\n$xs[2] = 20\n$xs[3] = 30\n$xs[4] = 40\n$xs[5] = 50\n"
        "$ys[1] = 1\n$ys[2] = 2\n$ys[3] = 3\n"
        "DrawPolygon($xs, $ys)\nDrawPolyline($ys, $xs)");
    EXPECT_EQ(run->platform->calls, (Calls{"FillPolygon [10,1 20,2 30,3] 255 255 255 255",
                                           "DrawPolyline [1,10 2,20 3,30] 255 255 255 255 1"}));
    // The key 4 is looked up directly, because reading $ys[4] while drawing created that item with
    // a null value.
    vm::CValue four;
    four.SetNumber(4);
    ASSERT_NE(run->Global("$ys").GetItems()->count(four), 0u);
    EXPECT_TRUE(run->Global("$ys").Item(four).IsNull());
}

}  // namespace
}  // namespace pimlib
