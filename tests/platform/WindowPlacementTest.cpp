// Fitting a window with its frame into a screen's work area: the size shrinks to what the work
// area holds beside the frame, and a window whose frame would stick out is centred.
#include "runtime/platform/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

using pimlib::FitWindowToWorkArea;
using pimlib::SFrameSize;
using pimlib::SScreenBox;

constexpr SFrameSize kFrame{20, 1, 1, 1};  // a title bar and thin borders
constexpr int kMinSize = 100;

TEST(WindowPlacementTest, TheWindowAndItsFrameFitTheWorkArea) {
    const SScreenBox screen{0, 0, 1280, 1024};
    const SScreenBox panelBelow{0, 0, 1280, 994};
    const struct {
        const char* name;
        SScreenBox window, workArea, fitted;
    } cases[] = {
        {"fits where it is", {241, 232, 800, 600}, screen, {241, 232, 800, 600}},
        {"too large: as large as fits, title bar on the screen", {241, 232, 1600, 1200}, screen, {1, 20, 1278, 1003}},
        {"too wide only: centred across", {241, 232, 1600, 400}, screen, {1, 321, 1278, 400}},
        {"sticks out at the bottom: centred", {241, 500, 800, 600}, screen, {240, 221, 800, 600}},
        {"title bar above the screen", {400, 5, 400, 300}, screen, {440, 371, 400, 300}},
        {"a panel takes the bottom", {1, 20, 1278, 1003}, panelBelow, {1, 20, 1278, 973}},
        {"a work area that does not start at 0", {0, 0, 800, 600}, {1280, 30, 1024, 738}, {1392, 108, 800, 600}},
        {"no smaller than the least size", {0, 0, 640, 480}, {0, 0, 90, 90}, {1, 20, kMinSize, kMinSize}},
    };
    for (const auto& c : cases) {
        const SScreenBox fitted = FitWindowToWorkArea(c.window, kFrame, c.workArea, kMinSize);
        EXPECT_EQ(fitted.x, c.fitted.x) << c.name;
        EXPECT_EQ(fitted.y, c.fitted.y) << c.name;
        EXPECT_EQ(fitted.width, c.fitted.width) << c.name;
        EXPECT_EQ(fitted.height, c.fitted.height) << c.name;
    }
}

}  // namespace
