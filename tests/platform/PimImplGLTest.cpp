// The OpenGL canvas through the drawing, image and screen built-ins: BASIC programs draw on the
// real platform and the tests probe pixels of screenshots.
#include "lib/PictureLimits.h"
#include "tests/platform/WindowRun.h"

#include <gtest/gtest.h>

#include <span>

namespace pimlib {
namespace {

// A pixel a test expects, and what it shows there.
struct SProbe {
    // Canvas pixel coordinates, with y growing downward: the star's top point has the smaller y.
    int x, y;
    // Compared with what picture.At gives for that pixel: RGBA as four decimal numbers joined by
    // commas.
    std::string color;
    const char* what;
};

// Each mismatch names its probe, and EXPECT lets the loop go on, so one run reports every wrong
// pixel.
void ExpectProbes(const SPicture& picture, std::span<const SProbe> probes) {
    for (const SProbe& probe : probes) EXPECT_EQ(picture.At(probe.x, probe.y), probe.color) << probe.what;
}

// Screenshot alpha is always 255, so every expected colour ends in 255, even where translucent
// colour was drawn.
const std::string kBlack = "0,0,0,255";
const std::string kRed = "255,0,0,255";
const std::string kGreen = "0,255,0,255";
const std::string kBlue = "0,0,255,255";
const std::string kYellow = "255,255,0,255";
const std::string kWhite = "255,255,255,255";

// A 4 x 2 picture: red, green, blue, white on top; yellow, cyan, magenta, grey below.
SPicture TestPicture() {
    SPicture picture;
    picture.width = 4;
    picture.height = 2;
    // Row-major RGBA, four bytes per pixel, top row first: 4 x 2 pixels make 32 bytes.
    picture.rgba = {255, 0,   0, 255, 0, 255, 0,   255, 0,   0, 255, 255, 255, 255, 255, 255,
                    255, 255, 0, 255, 0, 255, 255, 255, 255, 0, 255, 255, 128, 128, 128, 255};
    return picture;
}

TEST(PimImplGLTest, ShapesFillTheirPixelsInTheCurrentColour) {
    SWindowRun run(R"(
SetColor("red")
DrawRectangle(50, 30, 10, 10)
SetColor("00FF00")
DrawCircle(100, 100, 20)
SetColor("blue")
xs[1] = 200
ys[1] = 10
xs[2] = 260
ys[2] = 10
xs[3] = 260
ys[3] = 30
xs[4] = 220
ys[4] = 30
xs[5] = 220
ys[5] = 70
xs[6] = 200
ys[6] = 70
DrawPolygon(xs, ys)
SetColor("yellow")
SetLineWidth(6)
px[1] = 300
py[1] = 20
px[2] = 380
py[2] = 20
px[3] = 380
py[3] = 80
DrawPolyline(px, py)
SetColor("FF000080")
DrawRectangle(10, 200, 50, 240)
)");
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    const SPicture picture = run.Picture();
    // The rectangle's corners (50,30) and (10,10) enclose (30,20). The radius-20 circle around
    // (100,100) reaches y 83 but not 123, and (116,116) lies about 22.6 away. Width 6 around y 20
    // spans 17 to 23. FF000080 is red at alpha 128, which over black gives 128.
    const SProbe probes[] = {
        {30, 20, kRed, "inside the rectangle (corners given in reverse)"},
        {55, 20, kBlack, "right of the rectangle"},
        {100, 100, kGreen, "circle centre"},
        {100, 83, kGreen, "inside the rim"},
        {100, 123, kBlack, "below the circle"},
        {116, 116, kBlack, "outside the circle's diagonal"},
        {210, 50, kBlue, "the concave polygon's leg"},
        {250, 20, kBlue, "the concave polygon's top"},
        {240, 50, kBlack, "the concave polygon's notch"},
        {340, 21, kYellow, "on the wide line"},
        {340, 26, kBlack, "beside the wide line"},
        {381, 50, kYellow, "on the wide line's second segment"},
        {386, 50, kBlack, "beside the second segment"},
        {30, 220, "128,0,0,255", "half-transparent red over black, screenshot alpha opaque"},
    };
    ExpectProbes(picture, probes);
}

// Where the quads of two segments meet, at a bend or where a closed outline meets itself, the
// overlap is covered (once: a translucent line stays evenly translucent), and a five-pointed
// star keeps its centre.
TEST(PimImplGLTest, WideLinesFillTheirBendsAndAStarItsCentre) {
    SWindowRun run(R"(
SetLineWidth(10)
SetColor("yellow")
xs[1] = 20
ys[1] = 20
xs[2] = 100
ys[2] = 20
xs[3] = 100
ys[3] = 100
DrawPolyline(xs, ys)
SetColor("FF000080")
FOR i = 1 TO 3
  xs[i] = xs[i] + 150
NEXT
DrawPolyline(xs, ys)
SetColor("green")
sx[1] = 300
sy[1] = 150
sx[2] = 380
sy[2] = 150
sx[3] = 380
sy[3] = 230
sx[4] = 300
sy[4] = 230
sx[5] = 300
sy[5] = 150
DrawPolyline(sx, sy)
SetColor("blue")
FOR i = 1 TO 5
  angle = (i - 1) * 144 * 3.14159265358979 / 180
  px[i] = 100 + 60 * Sin(angle)
  py[i] = 200 - 60 * Cos(angle)
NEXT
DrawPolygon(px, py)
)");
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    const SPicture picture = run.Picture();
    // Width 10 around y 20 spans 15 to 25, so (97,22) lies in both segments' quads. Blending the
    // translucent red twice would give about 191 instead of 128.
    const SProbe probes[] = {
        {97, 22, kYellow, "inside the bend, where both segments' quads overlap"},
        {99, 24, kYellow, "the bend's overlap near the inner corner"},
        {60, 22, kYellow, "the first segment"},
        {102, 60, kYellow, "the second segment"},
        {247, 22, "128,0,0,255", "a translucent line's bend: covered once"},
        {210, 22, "128,0,0,255", "the translucent line's first segment"},
        {302, 152, kGreen, "where the closed outline meets itself"},
        {378, 228, kGreen, "a corner of the closed outline"},
        {100, 200, kBlue, "the star's centre"},
        {100, 145, kBlue, "the star's top point"},
        {100, 255, kBlack, "between the star's lower points"},
    };
    ExpectProbes(picture, probes);
}

TEST(PimImplGLTest, AOnePixelLineCoversItsRowFromEndToEnd) {
    SWindowRun run("SetColor(\"white\")\nDrawLine(10, 150, 100, 150)\nDrawLine(200, 10, 200, 60)");
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    const SPicture picture = run.Picture();
    for (int x : {11, 50, 98}) {
        // A one-pixel line can fall on either row next to its centre, so either row is accepted.
        const bool onRow = picture.At(x, 150) == kWhite || picture.At(x, 149) == kWhite;
        EXPECT_TRUE(onRow) << x;
    }
    EXPECT_EQ(picture.At(50, 155), kBlack);
    EXPECT_TRUE(picture.At(200, 30) == kWhite || picture.At(199, 30) == kWhite);
}

TEST(PimImplGLTest, ImagesDrawAtTheirSizeAndStretchOntoRectanglesAndQuads) {
    const std::string folder = TestFolder("images");
    WriteFile(folder + "/pic.png", EncodePng(TestPicture()));
    SWindowRun run(R"(
pic = #"pic.png"
$drawn = DrawImage(10, 10, pic)
$w = GetImageWidth(pic)
$h = GetImageHeight(pic)
$is = IsImage(pic)
DrawImageRectangle(100, 100, 140, 120, pic)
DrawImageQuad(240, 100, 200, 100, 200, 120, 240, 120, pic)
)",
                   folder);
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    // Joined results: DrawImage gives 1, the width 4, the height 2 and IsImage 1.
    EXPECT_EQ(run.Global("$drawn").ToString() + run.Global("$w").ToString() + run.Global("$h").ToString() +
                  run.Global("$is").ToString(),
              "1421");
    const SPicture picture = run.Picture();
    // Drawn at (10,10) at natural size, x 10 to 13 hold the top row, (12,11) the lower row's third
    // pixel, magenta, and x 14 is outside the picture.
    EXPECT_EQ(picture.At(10, 10), kRed);
    EXPECT_EQ(picture.At(13, 10), kWhite);
    EXPECT_EQ(picture.At(12, 11), "255,0,255,255");
    EXPECT_EQ(picture.At(14, 10), kBlack);
    // 100..140 by 100..120 is 40 x 20, ten times the 4 x 2 picture, so (105,105) samples the red
    // top-left pixel and (135,115) the grey bottom-right one.
    EXPECT_EQ(picture.At(105, 105), kRed);  // stretched ten times
    EXPECT_EQ(picture.At(135, 115), "128,128,128,255");
    // So (205,105) takes the top-right white, and (235,115) takes the bottom-left yellow.
    EXPECT_EQ(picture.At(205, 105), kWhite);  // the quad mirrors it left to right
    EXPECT_EQ(picture.At(235, 115), "255,255,0,255");
}

// Data that does not decode is no image. A picture larger than the runtime decodes still has
// its size, read from its header, and is an image: only drawing it is refused.
TEST(PimImplGLTest, BrokenImagesAreNoneAndOversizedOnesKeepTheirSizeButDoNotDraw) {
    const std::string folder = TestFolder("broken");
    std::string png = EncodePng(TestPicture());
    // Cutting the PNG in half loses its data, so it fails to decode.
    WriteFile(folder + "/truncated.png", png.substr(0, png.size() / 2));
    SPicture wide;
    // The log below expects 16385, so the runtime's limit is 16384.
    wide.width = lib::kMaxPictureSide + 1;
    wide.height = 2;
    wide.rgba.assign(static_cast<std::size_t>(wide.width) * wide.height * 4, 255);
    WriteFile(folder + "/wide.png", EncodePng(wide));
    // The header claims 1000000 x 1000000 pixels: nothing is allocated for them.
    png.replace(16, 8, std::string("\x00\x0F\x42\x40\x00\x0F\x42\x40", 8));
    WriteFile(folder + "/huge.png", png);
    SWindowRun run(R"(
$log = IsImage(#"truncated.png") & " " & GetImageWidth(#"truncated.png") & ";"
$log = $log & IsImage(#"wide.png") & " " & GetImageWidth(#"wide.png") & " " & GetImageHeight(#"wide.png") & ";"
$log = $log & IsImage(#"huge.png") & " " & GetImageWidth(#"huge.png") & " " & GetImageHeight(#"huge.png") & ";"
$log = $log & DrawImage(0, 0, #"huge.png") & DrawImage(0, 0, #"wide.png") & GetImageWidth("no image at all")
SetColor("red")
DrawRectangle(0, 0, 5, 5)
)",
                   folder);
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    // The truncated file is no image, with width 0. wide and huge are images with their header
    // sizes. Each DrawImage gives 1, and a plain text gives width 0.
    EXPECT_EQ(run.Global("$log").ToString(), "0 0;1 16385 2;1 1000000 1000000;110");
    const SPicture picture = run.Picture();
    // The red square drawn after the refused images shows that the canvas still works.
    EXPECT_EQ(picture.At(2, 2), kRed);
    EXPECT_EQ(picture.At(10, 1), kBlack);  // the wide white picture was not drawn
}

TEST(PimImplGLTest, SavedScreensComeBackByTheirExactName) {
    SWindowRun run(R"(
SetColor("red")
DrawRectangle(0, 0, 20, 20)
SaveScreen("one")
ClearScreen()
SetColor("blue")
DrawRectangle(30, 0, 50, 20)
SaveScreen("two")
SaveScreen("two")
$wrongCase = RestoreScreen("ONE")
$one = RestoreScreen("one")
)");
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    // Names are matched case-sensitively, so "ONE" finds nothing and gives 0.
    EXPECT_EQ(run.Global("$wrongCase").ToNumber(), 0);
    EXPECT_EQ(run.Global("$one").ToNumber(), 1);
    SPicture picture = run.Picture();
    EXPECT_EQ(picture.At(10, 10), kRed);
    EXPECT_EQ(picture.At(40, 10), kBlack);

    EXPECT_TRUE(run.platform->RestoreScreen("two"));
    picture = run.Picture();
    EXPECT_EQ(picture.At(10, 10), kBlack);
    EXPECT_EQ(picture.At(40, 10), kBlue);
    // Saving "two" twice left a single entry, since one DeleteScreen leaves nothing to restore.
    EXPECT_TRUE(run.platform->DeleteScreen("two"));
    EXPECT_FALSE(run.platform->RestoreScreen("two"));
    EXPECT_FALSE(run.platform->DeleteScreen("two"));
}

TEST(PimImplGLTest, ScreenshotsAreClippedToTheCanvasAndEmptyRectanglesGiveNothing) {
    SWindowRun run(R"(
SetColor("green")
DrawRectangle(0, 0, 10, 10)
$shot = Screenshot(20, 10, 0, 0)
$clipped = Screenshot(-50, -50, 5, 5)
$whole = Screenshot(0, 0, 100000, 100000)
$empty = Screenshot(10, 10, 10, 50)
$nan = Screenshot(Sqrt(-1), 0, 10, 10)
)");
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    // The arguments are two corners in either order: (20,10) and (0,0) give 20 x 10. width * 1000
    // + height checks both sizes in one expectation.
    const SPicture shot = DecodePng(run.Global("$shot").ToString());
    EXPECT_EQ(shot.width * 1000 + shot.height, 20 * 1000 + 10);
    EXPECT_EQ(shot.At(5, 5), kGreen);
    EXPECT_EQ(shot.At(15, 5), kBlack);
    const SPicture clipped = DecodePng(run.Global("$clipped").ToString());
    // (-50,-50) to (5,5) is clipped to the canvas, leaving 0..5 on each axis.
    EXPECT_EQ(clipped.width * 1000 + clipped.height, 5 * 1000 + 5);
    const SPicture whole = DecodePng(run.Global("$whole").ToString());
    EXPECT_EQ(whole.width * 1000 + whole.height, run.platform->GetWidth() * 1000 + run.platform->GetHeight());
    // (10,10) to (10,50) has zero width, so no PNG is made.
    EXPECT_EQ(run.Global("$empty").ToString(), "");
    EXPECT_EQ(DecodePng(run.Global("$nan").ToString()).width, 10);  // NaN reads as the lowest integer, clipped to 0
}

TEST(PimImplGLTest, AbsurdSizesDrawNothingAndTheCanvasKeepsWorking) {
    // The sizes are huge or NaN: circle radii, line widths, a rectangle spanning nearly the whole
    // double range, and a font size of two billion. None of them may stop the program.
    SWindowRun run(R"(
SetColor("red")
DrawCircle(50, 50, 1E300)
DrawCircle(50, 50, Sqrt(-1))
SetLineWidth(Sqrt(-1))
DrawLine(0, 0, 100, 100)
SetLineWidth(1E300)
DrawLine(0, 0, 100, 100)
DrawRectangle(-1E308, -1E308, 1E308, 1E308)
SetFontSize(2000000000)
$text = DrawText(0, 0, "big")
$width = GetTextWidth("big")
ClearScreen()
SetColor("blue")
DrawRectangle(0, 0, 10, 10)
)");
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    // DrawText still gives 1, while the text's width is 0.
    EXPECT_EQ(run.Global("$text").ToNumber(), 1);
    EXPECT_EQ(run.Global("$width").ToNumber(), 0);
    const SPicture picture = run.Picture();
    EXPECT_EQ(picture.At(5, 5), kBlue);
    EXPECT_EQ(picture.At(50, 50), kBlack);  // ClearScreen left transparent black
}

// The canvas is made by whichever operation first needs it, and starts black everywhere. A
// restored screen replaces what was drawn just before, too.
TEST(PimImplGLTest, TheCanvasIsMadeByWhicheverOperationFirstNeedsIt) {
    // The red square covers 0..4, so (2,2) is inside it and (6,6) is outside.
    const std::string kRedSquare = "SetColor(\"red\")\nDrawRectangle(0, 0, 4, 4)\n";
    const struct {
        std::string source;
        std::string atSquare;  // the pixel at 2, 2 in the end
    } cases[] = {
        {"$first = Screenshot(0, 0, 8, 8)\n" + kRedSquare, kRed},
        {"SaveScreen(\"fresh\")\n" + kRedSquare + "$restored = RestoreScreen(\"fresh\")\n", kBlack},
        {"ClearScreen()\n" + kRedSquare, kRed},
        {"Redraw()\n" + kRedSquare, kRed},
        {"$w = GetTextWidth(\"late\")\nSleep(0.05)\n" + kRedSquare, kRed},
    };
    // Each case gets a fresh window and machine. In the second case the fresh canvas is saved
    // before drawing, and restoring it erases the square.
    for (const auto& c : cases) {
        SWindowRun run(c.source);
        ASSERT_TRUE(run.RunMain()) << c.source << run.machine->GetLastError();
        const SPicture picture = run.Picture();
        EXPECT_EQ(picture.At(2, 2), c.atSquare) << c.source;
        EXPECT_EQ(picture.At(6, 6), kBlack) << c.source;
        const std::string first = run.Global("$first").ToString();
        // Only the first case sets $first, taken before anything was drawn.
        if (!first.empty()) {
            EXPECT_EQ(DecodePng(first).At(5, 5), kBlack);
        }
    }
}

TEST(PimImplGLTest, ShapesTooSmallToFillLeaveTheCanvasUnchanged) {
    // Present first, so that IsDirty afterwards reports only what the shapes below did.
    CTestPlatform platform;
    platform.Present();
    ASSERT_FALSE(platform.IsDirty());
    SPolygonShape twoPoints;
    twoPoints.points = {{0, 0}, {10, 10}};
    // Two points enclose no area, one point makes no segment, and two equal points make none even
    // at width 3. A failed DeleteScreen changes nothing either.
    platform.FillPolygon(twoPoints);
    SPolylineShape onePoint;
    onePoint.points = {{5, 5}};
    platform.DrawPolyline(onePoint);
    SPolylineShape samePoints;
    samePoints.points = {{5, 5}, {5, 5}};
    samePoints.width = 3;
    platform.DrawPolyline(samePoints);
    EXPECT_FALSE(platform.DeleteScreen("none"));
    EXPECT_FALSE(platform.IsDirty());
    // A default rectangle does mark the canvas dirty, which shows the flag works.
    platform.FillRectangle(SRectangleShape{});
    EXPECT_TRUE(platform.IsDirty());
}

TEST(PimImplGLTest, PresentShowsTheWindowOnlyOnTheFirstRedraw) {
    SWindowRun run("SetColor(\"red\")\nDrawRectangle(0, 0, 10, 10)");
    ASSERT_TRUE(run.RunMain()) << run.machine->GetLastError();
    // The first run draws but never calls Redraw, so its window stays hidden. A program that calls
    // Redraw shows its window.
    EXPECT_EQ(SDL_GetWindowFlags(run.platform->window) & SDL_WINDOW_SHOWN, 0u);
    SWindowRun redraw("Redraw()");
    ASSERT_TRUE(redraw.RunMain()) << redraw.machine->GetLastError();
    EXPECT_NE(SDL_GetWindowFlags(redraw.platform->window) & SDL_WINDOW_SHOWN, 0u);
}

}  // namespace
}  // namespace pimlib
