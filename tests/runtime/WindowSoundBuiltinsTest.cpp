// The window, sound, cursor and system built-ins on the recording platform: each one's call
// of the platform and the answer it leaves, MP3 recognition on lame-made data, and Quit.
#include "tests/platform/TestMp3.h"
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

using Calls = std::vector<std::string>;

// Compiles and loads BASIC source, then runs it with the platform's call record cleared, so tests
// see only the calls the run makes. downloads maps each name DownloadFile asks for to the bytes it
// returns. A failed load or run is a nonfatal test failure, and the run is still returned for
// inspection.
std::unique_ptr<SRuntimeRun> RunBasic(const std::string& source,
                                      const std::map<std::string, std::string>& downloads = {}) {
    auto run = std::make_unique<SRuntimeRun>();
    run->platform->downloads = downloads;
    EXPECT_TRUE(run->Load(CompileBasic(source)));
    run->platform->calls.clear();  // the title directive's SetTitle
    EXPECT_TRUE(run->machine->Run()) << source;
    return run;
}

// The expected numbers are the recording platform's defaults, since RunBasic changes none of them.
TEST(WindowBuiltinsTest, SizesComeFromThePlatform) {
    auto run = RunBasic(
        "$w = GetWidth()\n$h = GetHeight()\n$mw = GetMaxWidth()\n$mh = GetMaxHeight()\n"
        "$f = GetDefaultFontSize()\n$d = IsDesktop()");
    EXPECT_EQ(Describe(run->Global("$w")), "640");
    EXPECT_EQ(Describe(run->Global("$h")), "480");
    EXPECT_EQ(Describe(run->Global("$mw")), "1934");
    EXPECT_EQ(Describe(run->Global("$mh")), "1094");
    EXPECT_EQ(Describe(run->Global("$f")), "16");
    EXPECT_EQ(Describe(run->Global("$d")), "1");
}

// Sizes are truncated toward zero after conversion to numbers: 640.7 gives 640, the text "480.2"
// gives 480, and -3.9 gives -3 rather than -4. Each call answers 1 while the platform accepts.
TEST(WindowBuiltinsTest, FixWindowSizeTruncatesAndReportsThePlatformsAnswer) {
    auto run = RunBasic(
        "$a = FixWindowSize(640.7, \"480.2\")\n$b = FixWindowSize(-3.9, 0)\n"
        "$c = FixWindowSizeCurrent()\n$d = FixWindowSizeFullScreen()\n"
        "$e = FixWindowSizeMaximized()");
    EXPECT_EQ(run->platform->calls, (Calls{"FixWindowSize 640 480", "FixWindowSize -3 0", "FixWindowSizeCurrent",
                                           "FixWindowSizeFullScreen", "FixWindowSizeMaximized"}));
    for (const char* name : {"$a", "$b", "$c", "$d", "$e"}) EXPECT_EQ(Describe(run->Global(name)), "1") << name;

    // RunBasic runs at once, so the refusal case builds its own run in order to make the platform
    // refuse between Load and Run. FixWindowSize then stores 0.
    auto refused = std::make_unique<SRuntimeRun>();
    ASSERT_TRUE(refused->Load(CompileBasic("$a = FixWindowSize(100, 100)")));
    refused->platform->fixWindowSizeResult = false;
    ASSERT_TRUE(refused->machine->Run());
    EXPECT_EQ(Describe(refused->Global("$a")), "0");
}

// Only "hand" is accepted here, answering 1, and the platform records the shape upper-cased as
// HAND. "Pointer" and 12 answer 0 but still reach the platform as text.
TEST(WindowBuiltinsTest, SetCursorKnowsFiveShapes) {
    auto run = RunBasic("$a = SetCursor(\"hand\")\n$b = SetCursor(\"Pointer\")\n$c = SetCursor(12)");
    EXPECT_EQ(Describe(run->Global("$a")), "1");
    EXPECT_EQ(Describe(run->Global("$b")), "0");
    EXPECT_EQ(Describe(run->Global("$c")), "0");
    EXPECT_EQ(run->platform->cursor, "HAND");
    EXPECT_EQ(run->platform->calls, (Calls{"SetMouseCursor hand", "SetMouseCursor Pointer", "SetMouseCursor 12"}));
}

TEST(WindowBuiltinsDeathTest, QuitEndsTheProgramWithExitCodeZero) {
    // Start would run the message loop after the main program; Quit ends the process first.
    EXPECT_EXIT(
        {
            SRuntimeRun run;
            run.Load(CompileBasic("Quit()\n$never = 1"));
            run.machine->Start();
            std::exit(7);
        },
        testing::ExitedWithCode(0), "");
}

// lame makes two real MP3 tones, one with an ID3 tag at 22050 Hz and one without at 44100 Hz, and
// both are recognised. A 100-byte piece starting at the second byte, an empty text, a number and
// NULL are not.
TEST(SoundBuiltinsTest, IsSoundRecognisesMp3Data) {
    const std::string tagged = testmp3::MakeTone(22050, true, 0.2, 440.0, "Tagged");
    const std::string plain = testmp3::MakeTone(44100, false, 0.2);
    // An empty result means the encoder produced nothing, and the later answers would then test
    // nothing.
    ASSERT_FALSE(tagged.empty()) << "lame did not encode";
    ASSERT_EQ(tagged.substr(0, 3), "ID3");
    auto run = RunBasic(
        "$tagged = IsSound(DownloadFile(\"tagged\"))\n$plain = IsSound(DownloadFile(\"plain\"))\n"
        "$cut = IsSound(Mid(DownloadFile(\"plain\"), 2, 100))\n"
        "$empty = IsSound(\"\")\n$number = IsSound(255)\n$nothing = IsSound(NULL)",
        {{"tagged", tagged}, {"plain", plain}});
    EXPECT_EQ(Describe(run->Global("$tagged")), "1");
    EXPECT_EQ(Describe(run->Global("$plain")), "1");
    EXPECT_EQ(Describe(run->Global("$cut")), "0");
    EXPECT_EQ(Describe(run->Global("$empty")), "0");
    EXPECT_EQ(Describe(run->Global("$number")), "0");
    EXPECT_EQ(Describe(run->Global("$nothing")), "0");
}

// Any text reaches the platform's PlaySound and answers 1, even one that is not MP3. A number or
// NULL answers 0 with no platform call, and StopSounds gives null.
TEST(SoundBuiltinsTest, PlaySoundHandsEveryTextToThePlatform) {
    auto run = RunBasic(
        "$number = PlaySound(7)\n$nothing = PlaySound(NULL)\n$text = PlaySound(\"not mp3\")\n"
        "$stop = StopSounds()");
    EXPECT_EQ(Describe(run->Global("$number")), "0");
    EXPECT_EQ(Describe(run->Global("$nothing")), "0");
    EXPECT_EQ(Describe(run->Global("$text")), "1");
    EXPECT_EQ(Describe(run->Global("$stop")), "null");
    EXPECT_EQ(run->platform->calls, (Calls{"PlaySound not mp3", "StopSounds"}));
}

}  // namespace
}  // namespace pimlib
