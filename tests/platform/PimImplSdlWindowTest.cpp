// The window's sizes, title, cursors and visibility on the real platform.
#include "lib/CodePages.h"
#include "tests/platform/WindowRun.h"
#include "tests/runtime/BasicProgram.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

TEST(PimImplSdlWindowTest, TheCanvasIsTheLargestDisplayPlusAMargin) {
    CTestPlatform platform;
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    EXPECT_GE(platform.GetMaxWidth(), bounds.w + 14);
    EXPECT_GE(platform.GetMaxHeight(), bounds.h + 14);
    EXPECT_GE(platform.GetDefaultFontSize(), 16);
    EXPECT_LE(platform.GetWidth(), platform.GetMaxWidth());
    EXPECT_TRUE(platform.IsDesktop());
    EXPECT_EQ(SDL_GetWindowFlags(platform.window) & SDL_WINDOW_SHOWN, 0u);  // hidden until presented
}

// Presenting waits for the display's refresh, so animations run at the display's rate and do not
// keep a processor busy.
// Where the driver offers vertical sync (the offscreen driver does), presenting waits for it.
TEST(PimImplSdlWindowTest, PresentingKeepsStepWithTheDisplay) {
    CTestPlatform platform;
    const int chosen = SDL_GL_GetSwapInterval();
    if (SDL_GL_SetSwapInterval(1) != 0) GTEST_SKIP() << "this driver offers no vertical sync";
    EXPECT_EQ(chosen, 1);
}

TEST(PimImplSdlWindowTest, FixWindowSizeReportsWhetherTheSizeWasReached) {
    CTestPlatform platform;
    EXPECT_TRUE(platform.FixWindowSize(640, 480));
    EXPECT_EQ(platform.GetWidth(), 640);
    EXPECT_EQ(platform.GetHeight(), 480);
    EXPECT_FALSE(platform.FixWindowSize(50, 50));  // smaller than a window may be
    EXPECT_FALSE(platform.FixWindowSize(-5, 2147483647));
    EXPECT_LE(platform.GetHeight(), platform.GetMaxHeight());
}

// A program that went full screen can come back to a fixed or a maximised window.
TEST(PimImplSdlWindowTest, FixedSizesLeaveFullScreen) {
    CTestPlatform platform;
    const Uint32 fullScreen = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
    EXPECT_TRUE(platform.FixWindowSizeFullScreen());
    EXPECT_NE(SDL_GetWindowFlags(platform.window) & fullScreen, 0u);
    EXPECT_TRUE(platform.FixWindowSize(640, 480));
    EXPECT_EQ(platform.GetWidth(), 640);
    EXPECT_EQ(platform.GetHeight(), 480);
    EXPECT_EQ(SDL_GetWindowFlags(platform.window) & fullScreen, 0u);
    EXPECT_TRUE(platform.FixWindowSizeFullScreen());
    EXPECT_TRUE(platform.FixWindowSizeMaximized());
    EXPECT_EQ(SDL_GetWindowFlags(platform.window) & fullScreen, 0u);
}

TEST(PimImplSdlWindowTest, CursorsByNameInAnyCase) {
    CTestPlatform platform;
    for (const char* name : {"hand", "ARROW", "Cross", "wait", "no"})
        EXPECT_TRUE(platform.SetMouseCursor(name)) << name;
    for (const char* name : {"Pointer", "", "HANDS"}) EXPECT_FALSE(platform.SetMouseCursor(name)) << name;
}

TEST(PimImplSdlWindowTest, TheTitleIsShownInUtf8) {
    const int before = lib::ActiveCodePage();
    lib::SetCodePage(1252);
    CTestPlatform platform;
    platform.SetTitle("Caf\xE9");
    EXPECT_EQ(platform.title, "Caf\xE9");
    EXPECT_STREQ(SDL_GetWindowTitle(platform.window), "Caf\xC3\xA9");
    lib::SetCodePage(before);
}

// The program's title directive comes before its code-page directive; the title is shown in the
// program's page all the same, not in the page of the session that runs it.
TEST(PimImplSdlWindowTest, TheTitleIsShownInTheProgramsCodePage) {
    const int before = lib::ActiveCodePage();
    lib::SetCodePage(1251);
    const std::string program = CompileBasic("PROGRAM \"\xC0\xDF\"");
    lib::SetCodePage(1252);
    auto platform = std::make_shared<CTestPlatform>();
    CVumo machine(platform);
    EXPECT_TRUE(machine.LoadProgramFromString(program));
    EXPECT_EQ(lib::ActiveCodePage(), 1251);
    EXPECT_STREQ(SDL_GetWindowTitle(platform->window), "\xD0\x90\xD0\xAF");
    lib::SetCodePage(before);
}

}  // namespace
}  // namespace pimlib

namespace pimlib {
namespace {

// A context older than the canvas needs (OpenGL 3.1 lacks glBlendFunci and glFramebufferTexture)
// ends the runtime with exit code 0 before any program runs. Without a display the message box
// cannot show, so nothing waits for a click.
TEST(PimImplSdlWindowDeathTest, AnOpenGlTooOldForTheCanvasEndsTheProcessWithCodeZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("MESA_GL_VERSION_OVERRIDE", "3.1", 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            CPimImplSdl platform;
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pimlib
