// The real runtime on what Run and Export produce: a stand-alone program started without
// arguments runs its own program under its own title and draws, and Run's detached start of
// the runtime on the program file runs the program. The programs store what they saw in their
// settings file, which the test reads back.
#include "ide/core/build/CompileRoad.h"
#include "ide/core/build/ProgramStart.h"
#include "ide/core/build/RuntimeLauncher.h"
#include "lib/Text.h"
#include "tests/ide/RecordingLauncher.h"
#include "tests/ide/StoredValues.h"
#include "tests/platform/RuntimeProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

using namespace runtimeprocess;
using storedvalues::PixelOf;
using storedvalues::StoredValue;

// Draws a red square on black, presents it, and stores a screenshot of its corner.
const std::string kDrawsAndQuits =
    "PROGRAM \"Red Square\"\n"
    "SetColor(\"red\")\n"
    "DrawRectangle(0, 0, 40, 40)\n"
    "Redraw()\n"
    "SaveStringValue(\"shot\", Screenshot(0, 0, 20, 20))\n"
    "Quit()\n";

constexpr std::chrono::milliseconds kPollInterval{20};

TEST(ExportRunTest, StandAloneProgramRunsAloneUnderItsTitleAndDraws) {
    CScratch scratch;
    const fs::path source = scratch.folder / "square.bas";
    WriteFile(source, kDrawsAndQuits);
    const basic::SCompiledProgram compiled = ide::CompileProgramFile(source.string(), basic::CompilerMode::Build);
    ASSERT_TRUE(compiled.ok) << compiled.result.text;
    const std::string target = (scratch.folder / "Red Square.exe").string();
    CRecordingLauncher launcher;
    ASSERT_EQ(ide::ExportProgram(compiled, target, kVumo, launcher).text, "Stand-alone program generated and started");
    EXPECT_EQ(launcher.launches, (std::vector<SLaunch>{{target, {}}}));

    EXPECT_EQ(RunVumo({}, scratch, {}, target), 0);
    const std::string settings = ReadFile(scratch.folder / "config" / "Brambly" / "settings.ini");
    const std::string shot = StoredValue(settings, target, "Red Square", "shot");
    ASSERT_FALSE(shot.empty()) << settings;
    EXPECT_EQ(PixelOf(shot, 10, 10), (std::array<int, 3>{255, 0, 0}));
}

TEST(ExportRunTest, RunStartsTheRuntimeDetachedOnTheProgramFile) {
    CScratch scratch;
    const fs::path source = scratch.folder / "square.bas";
    WriteFile(source, kDrawsAndQuits);
    const basic::SCompiledProgram compiled = ide::CompileProgramFile(source.string(), basic::CompilerMode::Build);
    ASSERT_TRUE(compiled.ok) << compiled.result.text;
    // The started runtime inherits this environment: headless drivers, the scratch folders.
    setenv("TEMP", scratch.folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch.folder / "config").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ide::CDetachedLauncher launcher;
    EXPECT_EQ(ide::StartProgram(compiled.programText, kVumo, launcher).text, "Program started");

    const fs::path settings = scratch.folder / "config" / "Brambly" / "settings.ini";
    const auto deadline = std::chrono::steady_clock::now() + kSafetyLimit;
    std::string shot;
    while (shot.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPollInterval);
        shot = StoredValue(ReadFile(settings), kVumo, "Red Square", "shot");
    }
    ASSERT_FALSE(shot.empty()) << "the runtime did not run the program file";
    EXPECT_EQ(PixelOf(shot, 10, 10), (std::array<int, 3>{255, 0, 0}));
}

// Two Runs at once, as from two windows: each runtime runs its own program, and once both have
// read their programs no program file is left in the private folder. Each runtime gets a
// settings file of its own (the environment at its start), so that the two never wait for
// each other's lock.
TEST(ExportRunTest, TwoRunsAtOnceEachRunTheirOwnProgram) {
    CScratch scratch;
    setenv("TEMP", scratch.folder.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<std::string> titles = {"Alpha", "Beta"};
    ide::CDetachedLauncher launcher;
    for (const std::string& title : titles) {
        const fs::path source = scratch.folder / (title + ".bas");
        WriteFile(source, "PROGRAM \"" + title + "\"\nSaveStringValue(\"ran\", \"" + title + "\")\nQuit()\n");
        const basic::SCompiledProgram compiled = ide::CompileProgramFile(source.string(), basic::CompilerMode::Build);
        ASSERT_TRUE(compiled.ok) << compiled.result.text;
        setenv("XDG_CONFIG_HOME", (scratch.folder / title).c_str(), 1);
        EXPECT_EQ(ide::StartProgram(compiled.programText, kVumo, launcher).text, "Program started");
    }

    const fs::path privateFolder = scratch.folder / ("brambly-" + std::to_string(getuid()));
    const auto settingsOf = [&](const std::string& title) {
        return ReadFile(scratch.folder / title / "Brambly" / "settings.ini");
    };
    const auto bothRan = [&] {
        return StoredValue(settingsOf("Alpha"), kVumo, "Alpha", "ran") == "Alpha" &&
               StoredValue(settingsOf("Beta"), kVumo, "Beta", "ran") == "Beta";
    };
    const auto deadline = std::chrono::steady_clock::now() + kSafetyLimit;
    while (!(bothRan() && fs::is_empty(privateFolder)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollInterval);
    EXPECT_TRUE(bothRan()) << settingsOf("Alpha") << settingsOf("Beta");
    EXPECT_TRUE(fs::is_empty(privateFolder));
}

}  // namespace
