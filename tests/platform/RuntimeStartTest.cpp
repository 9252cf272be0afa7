// The runtime program's three roads, run as real processes: a program file, a copy of the runtime
// with a program in its resources, and an app link served by a loopback HTTP server; with the
// exit codes of a normal end, a failing main program and a program that cannot be obtained.
#include "lib/ExeResources.h"
#include "lib/Text.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/RuntimeProcess.h"
#include "vm/RunLimits.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <utility>

namespace {

using namespace runtimeprocess;

const std::string kQuits = "x = 1\nQuit()\n";
// Recursion without end: the main program fails with a run-time error.
const std::string kFails = "FUNCTION down(n)\n  down = down(n + 1)\nEND FUNCTION\nx = down(1)\n";
// Stores a value, so the settings file shows the section named after the program's title.
const std::string kStoresAndQuits = "PROGRAM \"Own Title\"\nSaveStringValue(\"k\", \"v\")\nQuit()\n";

TEST(RuntimeStartTest, ProgramFile) {
    CScratch scratch;
    EXPECT_EQ(RunVumo({scratch.Compile("quits", kQuits)}, scratch), 0);
    EXPECT_EQ(RunVumo({scratch.Compile("fails", kFails)}, scratch), 1);
    EXPECT_EQ(RunVumo({(scratch.folder / "missing.vmexe").string()}, scratch), 1);
    WriteFile(scratch.folder / "garbage.vmexe", "this is no program\r\n");
    EXPECT_EQ(RunVumo({(scratch.folder / "garbage.vmexe").string()}, scratch), 1);
    // Arguments behind the file that are not "/debug:" are ignored; "/debug:" first is a file name.
    EXPECT_EQ(RunVumo({scratch.Compile("quits", kQuits), "other", "/DEBUG:5"}, scratch), 0);
    EXPECT_EQ(RunVumo({"/debug:5"}, scratch), 1);
    // A "/debug:" handle that is no number, or a channel nobody listens on, ends the run.
    EXPECT_EQ(RunVumo({scratch.Compile("quits", kQuits), "/debug:12x"}, scratch), 1);
    EXPECT_EQ(RunVumo({scratch.Compile("quits", kQuits), "/debug:"}, scratch), 1);
    EXPECT_EQ(RunVumo({scratch.Compile("quits", kQuits), "/debug:2147483647"}, scratch), 1);
}

// A program file that does not run says why on the runtime's error output: a name with letters the
// code page lacks (the file is there, but the runtime's code-page text cannot name it), a file that
// is not there, a folder.
TEST(RuntimeStartTest, AProgramFileThatCannotRunSaysWhy) {
    CScratch scratch;
    const std::string program = ReadFile(scratch.Compile("quits", kQuits));
    const fs::path zoo = scratch.folder / "zoo_\u0437\u043E\u043E_\U0001F600.vmexe";
    WriteFile(zoo, program);
    const std::string lacks = "its name has letters that Brambly cannot use here (they are not in code page ";
    struct Case {
        fs::path file;
        const char* page;
        std::string why;
    };
    const Case cases[] = {
        {zoo, "1252", lacks + "1252): \u0437 \u043E \U0001F600"},
        {zoo, "1251", lacks + "1251): \U0001F600"},
        {scratch.folder / "missing.vmexe", "1252", std::strerror(ENOENT)},
        {scratch.folder, "1252", "it is not a regular file"},
    };
    const std::string errors = (scratch.folder / "errors.txt").string();
    for (const Case& c : cases) {
        EXPECT_EQ(
            WaitForExit(Spawn(kVumo, {c.file.string()}, scratch, {"BRAMBLY_CODEPAGE=" + std::string(c.page)}, errors)),
            1);
        EXPECT_EQ(ReadFile(errors), "vumo: cannot run " + c.file.string() + ": " + c.why + "\n");
    }
}

// A program file over the program size limit is refused before anything is read, as a missing
// one is; a valid program of exactly that size still loads and runs.
TEST(RuntimeStartTest, ProgramFileOverTheSizeLimitIsRefused) {
    CScratch scratch;
    // Embedded data at the start fills the program up to the limit.
    const std::string program = ReadFile(scratch.Compile("quits", kQuits));
    const std::string data = "pushdata ";
    const std::string rest = "\r\npop\r\n" + program;
    std::string atLimit = data + std::string(vm::kMaxProgramLength - data.size() - rest.size(), 'A') + rest;
    ASSERT_EQ(atLimit.size(), vm::kMaxProgramLength);
    WriteFile(scratch.folder / "big.vmexe", atLimit);
    EXPECT_EQ(RunVumo({(scratch.folder / "big.vmexe").string()}, scratch), 0);
    atLimit += "\n";
    WriteFile(scratch.folder / "big.vmexe", atLimit);
    EXPECT_EQ(RunVumo({(scratch.folder / "big.vmexe").string()}, scratch), 1);

    const fs::path sparse = scratch.folder / "sparse.vmexe";
    WriteFile(sparse, program);
    fs::resize_file(sparse, 1ULL << 40);
    EXPECT_EQ(RunVumo({sparse.string()}, scratch), 1);
}

// Each run-time error is told on the error output with its function, and with its file and line
// when the program carries debug lines: in the main program (which then fails, exit code 1), from
// a built-in that fails, and in an event handler, which ends only that call and says so once
// however often it fails.
TEST(RuntimeStartTest, ARunTimeErrorIsToldOnTheErrorOutput) {
    CScratch scratch;
    const std::string failingHandler =
        "FUNCTION down(n)\n  down = down(n + 1)\nEND FUNCTION\n"
        "FUNCTION OnTimer()\n  $ticks = $ticks + 1\n  IF $ticks = 4 THEN\n    Quit()\n  END IF\n"
        "  IF $ticks < 3 THEN\n    x = down(1)\n  ELSE\n    x = Mid(\"abc\", 0, 1)\n  END IF\nEND FUNCTION\n";
    const struct {
        const char* name;
        std::string program;
        int exitCode;
        std::string told;
    } cases[] = {
        {"main program", scratch.Compile("fails", kFails), 1, "Brambly: run-time error in down: Stack overflow.\n"},
        {"debug lines", scratch.Compile("debug", kFails, basic::CompilerMode::Debug), 1,
         "Brambly: run-time error in down (" + (scratch.folder / "debug.bas").string() +
             ", line 2): Stack overflow.\n"},
        {"built-in", scratch.Compile("mid", "x = Mid(\"abc\", 0, 1)\n"), 1,
         "Brambly: run-time error in the main program: Mid failed.\n"},
        {"handler", scratch.Compile("handler", failingHandler), 0,
         "Brambly: run-time error in down: Stack overflow.\nBrambly: run-time error in OnTimer: Mid failed.\n"},
    };
    for (const auto& c : cases) {
        const fs::path told = scratch.folder / (std::string(c.name) + ".txt");
        EXPECT_EQ(WaitForExit(Spawn(kVumo, {c.program}, scratch, {}, told.string())), c.exitCode) << c.name;
        EXPECT_EQ(ReadFile(told), c.told) << c.name;
    }
}

// Only a regular file is taken as a program: a pipe that nobody writes and a device that never
// ends are refused at once as a missing file is (the safety limit fails a runtime that waits).
TEST(RuntimeStartTest, APipeOrADeviceIsRefused) {
    CScratch scratch;
    const fs::path fifo = scratch.folder / "fifo.vmexe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(RunVumo({fifo.string()}, scratch), 1);
    EXPECT_EQ(RunVumo({"/dev/zero"}, scratch), 1);
    // A file of the system claims no size and never ends: refused once more than a program came.
    EXPECT_EQ(RunVumo({"/proc/self/pagemap"}, scratch), 1);
}

// Under a file-size limit a save that passes it fails and the program goes on to its normal end;
// the store keeps what fits and no temporary copy is left.
TEST(RuntimeStartTest, AFileSizeLimitFailsASaveWithoutEndingTheProgram) {
    CScratch scratch;
    const std::string program =
        scratch.Compile("saves",
                        "s = \"0123456789\"\nFOR i = 1 TO 9\ns = s & s\nNEXT\nSaveStringValue(\"big\", s)\n"
                        "SaveStringValue(\"small\", \"x\")\nQuit()\n");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const rlimit small{1000, saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const pid_t runtime = Spawn(kVumo, {program}, scratch);  // the child keeps the limit
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_EQ(WaitForExit(runtime), 0);
    const fs::path store = scratch.folder / "config" / "Brambly";
    const std::string settings = ReadFile(store / "settings.ini");
    EXPECT_NE(settings.find("=78\r\n"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("=3031"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(store))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Started where no display can be reached, and without asking for a headless video driver, the
// runtime cannot show its window: it ends before running the program, as when the window's
// OpenGL is missing (exit code 0), instead of running invisibly for ever.
TEST(RuntimeStartTest, WithoutADisplayTheRuntimeEnds) {
    CScratch scratch;
    const std::string program = scratch.Compile("waits", "SaveStringValue(\"ran\", \"yes\")\nRedraw()\n");
    EXPECT_EQ(RunVumo({program}, scratch, {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}), 0);
    EXPECT_FALSE(fs::exists(scratch.folder / "config" / "Brambly" / "settings.ini"));
}

// The runtime's work beside its main thread at the start (here the window icon's decoding, held
// long by a preloaded probe) has ended before the process forks or ends, on every road there:
// OpenGL missing without a display (the message box is forked), a program that quits or fails at
// once, and one that opens a file dialog at once (the dialog tool is spawned; here a stand-in
// that cancels). A fork while such a thread holds a lock can hang the child for ever.
TEST(RuntimeStartTest, ForksAndEndsWaitForTheStartupWork) {
    CScratch scratch;
    const fs::path tools = scratch.folder / "tools";
    fs::create_directories(tools);
    WriteFile(tools / "zenity", "#!/bin/sh\nexit 1\n");
    fs::permissions(tools / "zenity", fs::perms::owner_all);
    const std::string path = "PATH=" + tools.string() + ":" + std::getenv("PATH");
    const struct {
        const char* name;
        std::string program;
        std::vector<std::string> environment;
        int exitCode;
    } cases[] = {
        {"no display", scratch.Compile("quits", kQuits), {"SDL_VIDEODRIVER"}, 0},
        {"quit", scratch.Compile("quits", kQuits), {}, 0},
        {"failure", scratch.Compile("fails", kFails), {}, 1},
        {"dialog", scratch.Compile("dialog", "x = OpenFile(\"txt\")\nQuit()\n"), {path}, 0},
    };
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        "ASAN_OPTIONS=" + std::string(inherited ? inherited + std::string(":") : "") + "verify_asan_link_order=0";
    std::vector<pid_t> runs;
    for (const auto& c : cases) {
        // No X display at all: with one but no session bus, SDL's start would fork a bus of its own.
        std::vector<std::string> environment = {"DISPLAY", "WAYLAND_DISPLAY"};
        environment.insert(environment.end(), c.environment.begin(), c.environment.end());
        environment.push_back(std::string("LD_PRELOAD=") + STARTUP_WORK_PROBE);
        // Under AddressSanitizer the preloaded probe stands before the sanitizer's runtime, which
        // would refuse to start: it is told that the order is meant.
        environment.push_back(asanOptions);
        environment.push_back("STARTUP_WORK_PROBE_LOG=" + (scratch.folder / c.name).string());
        runs.push_back(Spawn(kVumo, {c.program}, scratch, environment));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(WaitForExit(runs[i]), cases[i].exitCode) << cases[i].name;
        EXPECT_EQ(ReadFile(scratch.folder / cases[i].name), "") << cases[i].name;
    }
}

// The build gives the runtime its placeholders in US English: a program that does not load,
// a title, and the icon group naming a 256 x 256 PNG image.
TEST(RuntimeStartTest, BuiltRuntimeCarriesItsPlaceholders) {
    std::string program, title, group, image;
    ASSERT_TRUE(lib::FindExeResource(kVumo, lib::RT_RCDATA, "PROG_ASM", program));
    ASSERT_TRUE(lib::FindExeResource(kVumo, lib::RT_RCDATA, "PROG_NAME", title));
    ASSERT_TRUE(lib::FindExeResource(kVumo, lib::RT_GROUP_ICON, "PROG_ICO", group));
    ASSERT_TRUE(lib::FindExeResource(kVumo, lib::RT_ICON, 1, image));
    EXPECT_EQ(program, "null-null-null");
    EXPECT_EQ(title, "Brambly Program");
    ASSERT_EQ(group.size(), 20u);
    EXPECT_EQ(group.substr(0, 8), std::string("\0\0\1\0\1\0\0\0", 8));  // one icon, 256 written as 0
    EXPECT_EQ(static_cast<unsigned char>(group[18]), 1);                // image identifier 1
    EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1A\n");
}

TEST(RuntimeStartTest, StandAloneCopyRunsItsResourcesUnderItsOwnTitle) {
    CScratch scratch;
    const fs::path copy = scratch.folder / "game";
    fs::copy_file(kVumo, copy);
    // The shipped runtime only has its placeholders: started alone it has no program to run.
    EXPECT_EQ(RunVumo({}, scratch, {}, copy.string()), 1);

    std::string program = ReadFile(scratch.Compile("stores", kStoresAndQuits));
    // Line ends are normalised on this road: bare LF works as well as CR LF.
    program = lib::JoinLines(lib::SplitLines(program));
    std::string bareLf;
    for (char c : program)
        if (c != '\r') bareLf += c;
    ASSERT_TRUE(lib::SetExeResource(copy.string(), "PROG_ASM", lib::RT_RCDATA, bareLf));
    ASSERT_TRUE(lib::SetExeResource(copy.string(), "PROG_NAME", lib::RT_RCDATA, "Resource Title"));
    EXPECT_EQ(RunVumo({}, scratch, {}, copy.string()), 0);

    const std::string settings = ReadFile(scratch.folder / "config" / "Brambly" / "settings.ini");
    // Section names are stored in hexadecimal.
    EXPECT_NE(settings.find("[" + lib::HexEncode(copy.string() + " Resource Title") + "]"), std::string::npos)
        << settings;
    EXPECT_EQ(settings.find(lib::HexEncode(" Own Title")), std::string::npos) << settings;

    ASSERT_TRUE(lib::SetExeResource(copy.string(), "PROG_ASM", lib::RT_RCDATA, kFails));
    EXPECT_EQ(RunVumo({}, scratch, {}, copy.string()), 1);
}

// (A failed download keeps the window open until it is closed: WindowManagerTest.)
TEST(RuntimeStartTest, AppLinkDownloadsFromTheSharingServer) {
    CScratch scratch;
    CLoopbackHttpServer server;
    server.Route("/get.php?id=abc%2F1", {200, ReadFile(scratch.Compile("quits", kQuits))});
    server.Route("/get.php?id=bad", {200, ReadFile(scratch.Compile("fails", kFails))});
    const std::vector<std::string> environment = {"BRAMBLY_SHARE_SERVER=" + server.Base()};

    EXPECT_EQ(RunVumo({"brambly://abc/1/", "ignored", "/debug:1"}, scratch, environment), 0);
    EXPECT_EQ(RunVumo({"brambly://bad"}, scratch, environment), 1);
    const std::vector<std::string> expected = {"/get.php?id=abc%2F1", "/get.php?id=bad"};
    EXPECT_EQ(server.Requests(), expected);
}

// The text libraries are loaded beside the window's creation: a program's very first statement
// measures and draws a text all the same (else endless recursion: exit code 1), and a program that
// ends at once ends cleanly while they may still be loading.
TEST(RuntimeStartTest, TextWorksAtTheVeryStart) {
    CScratch scratch;
    const std::string source =
        "FUNCTION fail(n)\n  fail = fail(n + 1)\nEND FUNCTION\n"
        "IF GetTextWidth(\"First\") <= 0 OR DrawText(0, 0, \"First\") <> 1 THEN\n  x = fail(1)\nEND IF\n"
        "Quit()\n";
    EXPECT_EQ(RunVumo({scratch.Compile("first", source)}, scratch), 0);
    EXPECT_EQ(RunVumo({scratch.Compile("quits", kQuits)}, scratch), 0);
}

// The download library is loaded only when a program first needs it: here after the program has
// drawn, shown its window and waited, the download still brings its body and the text still
// measures and draws. Any failure ends in endless recursion (exit code 1).
TEST(RuntimeStartTest, TextAndDownloadsWorkWhenFirstUsedLate) {
    CScratch scratch;
    CLoopbackHttpServer server;
    server.Route("/late.txt", {200, "late body"});
    const std::string source =
        "FUNCTION fail(n)\n  fail = fail(n + 1)\nEND FUNCTION\n"
        "SetColor(\"blue\")\nDrawRectangle(200, 200, 220, 220)\nRedraw()\nSleep(0.1)\n"
        "blank = Screenshot(0, 0, 120, 40)\n"
        "IF DownloadFile(\"" +
        server.Base() +
        "/late.txt\") <> \"late body\" THEN\n  x = fail(1)\nEND IF\n"
        "SetColor(\"white\")\n"
        "IF GetTextWidth(\"Late\") <= 0 OR DrawText(0, 0, \"Late\") <> 1 THEN\n  x = fail(1)\nEND IF\n"
        "IF Screenshot(0, 0, 120, 40) = blank THEN\n  x = fail(1)\nEND IF\n"
        "Quit()\n";
    EXPECT_EQ(RunVumo({scratch.Compile("late", source)}, scratch), 0);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/late.txt"});
}

// SIGTERM (a logout), SIGINT (Ctrl+C) and SIGHUP (a closed terminal) end a program the way
// closing its window does, with its exit code, wherever the program is: waiting for events, in an
// endless loop of its main program or of a function, or in a long pause. The program tells the
// test that it is about to get there by a download.
TEST(RuntimeStartTest, EndSignalsEndAProgramAsAClosedWindow) {
    CScratch scratch;
    CLoopbackHttpServer server;
    server.Route("/there", {200, "ok"});
    const std::string there = "x = DownloadFile(\"" + server.Base() + "/there\")\n";
    const std::pair<const char*, std::string> places[] = {
        {"waiting for events", there},
        {"main loop", there + "i = 0\nWHILE 1\n  i = i + 1\nWEND\n"},
        {"function loop",
         "FUNCTION count()\n  FOR i = 1 TO 1000000000000\n  NEXT\nEND FUNCTION\n" + there + "x = count()\n"},
        {"pause", there + "Sleep(100000)\n"},
    };
    std::size_t requests = 0;
    for (const auto& [place, source] : places) {
        const std::string program = scratch.Compile("ended", source);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(place) + " " + strsignal(signal));
            const pid_t pid = Spawn(kVumo, {program}, scratch);
            ++requests;
            ASSERT_TRUE(WaitFor([&] { return server.Requests().size() == requests; }));
            ASSERT_EQ(kill(pid, signal), 0);
            EXPECT_EQ(WaitForExit(pid), 0);
        }
    }
}

}  // namespace
