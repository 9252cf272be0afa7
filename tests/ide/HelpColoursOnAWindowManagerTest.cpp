// The help colours test once more on a real X server under a window manager (Xvfb and openbox),
// where the IDE's looks take their palettes from the X platform instead of the offscreen one.
#include "tests/platform/RuntimeProcess.h"
#include "tests/platform/WindowManagerDisplay.h"

#include <gtest/gtest.h>

namespace {

using namespace runtimeprocess;

TEST(HelpColoursOnAWindowManager, EveryTextReadsWellInEveryLook) {
    wmtest::CWindowManagerDisplay screen(1280, 1024);
    ASSERT_TRUE(screen.started());
    const CScratch scratch;
    const int exitCode =
        WaitForExit(Spawn(HELP_COLOURS_TEST, {"--gtest_filter=HelpColoursTest.*"}, scratch,
                          {screen.DisplayVariable(), "BRAMBLY_IDE_TEST_PLATFORM=xcb", "QT_QPA_PLATFORM"}));
    EXPECT_EQ(exitCode, 0) << "the help colours test failed on the X server: run it with "
                              "BRAMBLY_IDE_TEST_PLATFORM=xcb for its details";
}

}  // namespace
