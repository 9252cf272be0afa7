// The stored-value, window, cursor, sound and system built-ins on the real runtime: the program
// "vumo" run twice as a process with its own XDG config folder, FixWindowSize and the cursor on
// the SDL platform under the offscreen driver, Quit ending the process, and a sound that keeps
// playing after the program changed its value.
#include "lib/Text.h"
#include "tests/platform/RuntimeProcess.h"
#include "tests/platform/TestMp3.h"
#include "tests/platform/WindowRun.h"
#include "vm/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using namespace runtimeprocess;

// The first run stores a text and a number; the second finds them and says so by ending
// normally, or fails through endless recursion (exit code 1) when they are not there.
const std::string kRemembers =
    "FUNCTION fail(n)\n  fail = fail(n + 1)\nEND FUNCTION\n"
    "IF LoadStringValue(\"name\", \"\") = \"\" THEN\n"
    "  SaveStringValue(\"name\", \"Ann\")\n"
    "  SaveNumericValue(\"score\", 42.5)\n"
    "ELSEIF LoadStringValue(\"name\", \"\") = \"Ann\" AND LoadNumericValue(\"score\", 0) = 42.5 THEN\n"
    "  SaveStringValue(\"second\", \"found\")\n"
    "ELSE\n"
    "  x = fail(1)\n"
    "END IF\n"
    "Quit()\n";

TEST(SystemBuiltinsRunTest, StoredValuesSurviveASecondRun) {
    CScratch scratch;
    const std::string program = scratch.Compile("remembers", kRemembers);
    const fs::path settings = scratch.folder / "config" / "Brambly" / "settings.ini";
    ASSERT_EQ(RunVumo({program}, scratch), 0);
    const std::string afterFirst = ReadFile(settings);
    EXPECT_NE(afterFirst.find(lib::HexEncode("name") + "=" + lib::HexEncode("Ann") + "\r\n"), std::string::npos)
        << afterFirst;
    EXPECT_EQ(afterFirst.find(lib::HexEncode("second")), std::string::npos);
    ASSERT_EQ(RunVumo({program}, scratch), 0);
    const std::string afterSecond = ReadFile(settings);
    EXPECT_NE(afterSecond.find(lib::HexEncode("second") + "=" + lib::HexEncode("found") + "\r\n"), std::string::npos)
        << afterSecond;
    // Nothing but the settings and their two lock files is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(settings.parent_path()), {}), 3);
}

TEST(SystemBuiltinsRunTest, QuitEndsTheRunAtOnceWithExitCodeZero) {
    CScratch scratch;
    // Without Quit the event loop would run until the safety limit; nothing after Quit runs.
    EXPECT_EQ(RunVumo({scratch.Compile("quits", "Quit()\nSaveStringValue(\"after\", \"1\")\n")}, scratch), 0);
    EXPECT_FALSE(fs::exists(scratch.folder / "config" / "Brambly" / "settings.ini"));
}

TEST(SystemBuiltinsRunTest, QuitWhileSoundsPlayEndsCleanly) {
    CScratch scratch;
    const std::string mp3 = testmp3::MakeTone(22050, true, 20.0);
    ASSERT_FALSE(mp3.empty()) << "lame did not encode";
    WriteFile(scratch.folder / "tone.mp3", mp3);
    // The sound is embedded as a resource; two copies of it are playing when Quit comes.
    const std::string source =
        "FUNCTION fail(n)\n  fail = fail(n + 1)\nEND FUNCTION\n"
        "s = #\"tone.mp3\"\n"
        "IF IsSound(s) <> 1 OR PlaySound(s) <> 1 OR PlaySound(s) <> 1 THEN\n  x = fail(1)\nEND IF\n"
        "s = \"changed\"\nSleep(0.2)\nQuit()\n";
    EXPECT_EQ(RunVumo({scratch.Compile("plays", source)}, scratch), 0);
}

TEST(SystemBuiltinsRunTest, FixWindowSizeAndCursorOnTheSdlPlatform) {
    pimlib::SWindowRun run(
        "$fixed = FixWindowSize(500.9, 400.2)\n$w = GetWidth()\n$h = GetHeight()\n"
        "$current = FixWindowSizeCurrent()\n$w2 = GetWidth()\n$desktop = IsDesktop()\n"
        "$hand = SetCursor(\"hand\")\n$wait = SetCursor(\"WAIT\")\n$unknown = SetCursor(\"Pointer\")");
    ASSERT_TRUE(run.RunMain());
    EXPECT_EQ(run.Global("$fixed").ToNumber(), 1);
    EXPECT_EQ(run.Global("$w").ToNumber(), 500);
    EXPECT_EQ(run.Global("$h").ToNumber(), 400);
    EXPECT_EQ(run.Global("$current").ToNumber(), 1);
    EXPECT_EQ(run.Global("$w2").ToNumber(), 500);
    EXPECT_EQ(run.Global("$desktop").ToNumber(), 1);
    EXPECT_EQ(run.Global("$hand").ToNumber(), 1);
    EXPECT_EQ(run.Global("$wait").ToNumber(), 1);
    EXPECT_EQ(run.Global("$unknown").ToNumber(), 0);
}

// The platform copies the sound's bytes when PlaySound is called: changing the program's value
// right after does not touch what plays. Heard through SDL's disk audio driver.
TEST(SystemBuiltinsRunTest, ASoundPlaysOnAfterItsValueChanged) {
    const fs::path output = fs::temp_directory_path() / ("brambly-platform-sound-" + std::to_string(getpid()) + ".raw");
    const char* driverBefore = std::getenv("SDL_AUDIODRIVER");
    const std::string previousDriver = driverBefore ? driverBefore : "dummy";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    const std::string mp3 = testmp3::MakeTone(22050, true, 0.5);
    ASSERT_FALSE(mp3.empty()) << "lame did not encode";
    {
        auto platform = std::make_shared<pimlib::CPimImplSdl>();
        vm::CValue sound;
        sound.SetString(mp3);
        platform->PlaySound(sound);
        sound.SetString("changed");
        sound.Reset();
        EXPECT_TRUE(platform->sound.WaitUntilSilent(std::chrono::seconds(30)));
    }
    setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
    const std::string played = ReadFile(output);
    fs::remove(output);
    float peak = 0;
    for (size_t at = 0; at + sizeof(float) <= played.size(); at += sizeof(float)) {
        float sample;
        std::memcpy(&sample, played.data() + at, sizeof sample);
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.1f);
}

}  // namespace
