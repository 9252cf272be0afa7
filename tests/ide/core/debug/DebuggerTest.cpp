// The IDE's debugger against the real runtime: a BASIC program compiled in Debug mode, started
// under SDL's offscreen driver, stopped at a breakpoint with its variables, stepped, continued
// to its end, stopped by the user, and crashed; reports from any other process are ignored.
// The test's own thread plays the window's user-interface thread.
#include "ide/core/debug/BreakpointList.h"
#include "ide/core/debug/Debugger.h"

#include "compiler/CompiledProgram.h"
#include "lib/DebugMessages.h"
#include "lib/Text.h"
#include "tests/ide/core/UiQueue.h"
#include "tests/platform/HeldStoreLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kVumo = BRAMBLY_BINARY_DIR "/bin/vumo";
// Only a broken runtime makes a test wait this long for the next event.
constexpr std::chrono::seconds kSafetyLimit{60};
// A Break order is repeated this often, waiting this long for its stop each time.
constexpr int kBreakAttempts = 100;
constexpr std::chrono::milliseconds kBreakWait{500};

// The window's side: posted work waits in a queue until the test's thread runs it.
class CTestWindow : public ide::IDebugWindow {
public:
    bool PostToUi(std::function<void()> task) override {
        queue.Post(std::move(task));
        return true;
    }
    void OnDebugHello() override {
        events.push_back("hello");
        debugger->SendBreakpoints(breakpoints);
    }
    void OnDebugBreak() override { events.push_back("break"); }
    void OnProgramEnded() override { events.push_back("ended"); }

    // Runs posted work and asks whether the program still runs (as the window's idle updates
    // do) until a new event has come; the event, or "" after the safety limit.
    std::string NextEvent(std::chrono::milliseconds wait = kSafetyLimit) {
        const std::size_t seen = events.size();
        const auto limit = std::chrono::steady_clock::now() + wait;
        while (events.size() == seen && std::chrono::steady_clock::now() < limit) {
            if (!queue.RunNext()) debugger->IsProgramRunning();
        }
        return events.size() > seen ? events.back() : std::string();
    }

    void RunPending() { queue.RunPending(); }
    std::size_t Pending() { return queue.Pending(); }

    ide::CDebugger* debugger = nullptr;
    std::string breakpoints;
    std::vector<std::string> events;

private:
    CUiQueue queue;
};

class DebuggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("ide-debugger-" + std::to_string(getpid()));
        fs::create_directories(folder);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        window.debugger = &debugger;
    }
    void TearDown() override {
        debugger.Shutdown();
        fs::remove_all(folder);
    }

    // Compiles the source as the IDE does for Debug and returns the program file.
    std::string Compile(const std::string& source) {
        sourcePath = ide::DebugSourcePath((folder / "game.bas").string());
        std::ofstream(sourcePath) << source;
        const basic::SCompiledProgram compiled =
            basic::CompileProgram(sourcePath, lib::SplitLines(source), basic::CompilerMode::Debug);
        EXPECT_TRUE(compiled.ok) << compiled.result.text;
        const std::string program = (folder / "prog.vmexe").string();
        std::ofstream(program, std::ios::binary) << compiled.programText;
        return program;
    }

    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The runtime's exit after the run: its pid is no child of ours any more.
    static bool IsReaped(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD; }

    fs::path folder;
    std::string sourcePath;
    CTestWindow window;
    ide::CDebugger debugger{window};
};

TEST_F(DebuggerTest, StopStepAndContinueToTheEnd) {
    const std::string program = Compile(
        "a = 1\n"                 // 1
        "$greeting = \"<hi>\"\n"  // 2
        "b = a + 1\n"             // 3
        "c = b * 2\n"             // 4
        "Quit()\n");              // 5: a program's window otherwise stays until it is closed
    window.breakpoints = ide::BreakpointListText({{sourcePath, {3}}});
    ASSERT_TRUE(debugger.StartDebugSession(kVumo, program));
    EXPECT_TRUE(debugger.IsProgramRunning());
    EXPECT_EQ(window.NextEvent(), "hello");

    ASSERT_EQ(window.NextEvent(), "break");
    EXPECT_TRUE(debugger.IsAtBreak());
    const ide::SDebugState atBreak = debugger.CommandState();
    EXPECT_TRUE(atBreak.running && atBreak.atBreak && !atBreak.breakRequested);
    EXPECT_EQ(debugger.GetState().error, "");
    EXPECT_EQ(debugger.GetState().location.file, sourcePath);
    EXPECT_EQ(debugger.GetState().location.line, 3u);
    EXPECT_EQ(debugger.GetState().function, "");
    EXPECT_EQ(debugger.GetState().locals, std::deque<std::string>{"a = 1"});
    EXPECT_EQ(debugger.GetState().globals, std::deque<std::string>{"$greeting = \"<hi>\""});

    debugger.Resume(lib::AppComStepOver);
    EXPECT_FALSE(debugger.IsAtBreak());
    ASSERT_EQ(window.NextEvent(), "break");
    EXPECT_EQ(debugger.GetState().location.line, 4u);
    EXPECT_EQ(debugger.GetState().locals, (std::deque<std::string>{"a = 1", "b = 2"}));

    const pid_t runtime = debugger.RuntimePid();
    debugger.Resume(lib::AppComContinue);
    EXPECT_EQ(window.NextEvent(), "ended");
    EXPECT_FALSE(debugger.IsProgramRunning());
    EXPECT_FALSE(debugger.CommandState().running);
    EXPECT_TRUE(IsReaped(runtime));
    EXPECT_EQ(window.events, (std::vector<std::string>{"hello", "break", "break", "ended"}));
}

// Step Into enters a user function at its header line, Step Out returns to the line of the call.
TEST_F(DebuggerTest, StepIntoAndOutOfAFunction) {
    const std::string program = Compile(
        "FUNCTION twice(n)\n"  // 1
        "  twice = n * 2\n"    // 2
        "END FUNCTION\n"       // 3
        "x = twice(4)\n"       // 4
        "Quit()\n");           // 5
    window.breakpoints = ide::BreakpointListText({{sourcePath, {4}}});
    ASSERT_TRUE(debugger.StartDebugSession(kVumo, program));
    ASSERT_EQ(window.NextEvent(), "hello");
    ASSERT_EQ(window.NextEvent(), "break");
    EXPECT_EQ(debugger.GetState().location.line, 4u);

    debugger.Resume(lib::AppComStepInto);
    ASSERT_EQ(window.NextEvent(), "break");
    EXPECT_EQ(debugger.GetState().function, "twice");
    EXPECT_EQ(debugger.GetState().location.line, 1u);

    debugger.Resume(lib::AppComStepOut);
    ASSERT_EQ(window.NextEvent(), "break");
    EXPECT_EQ(debugger.GetState().function, "");
    EXPECT_EQ(debugger.GetState().location.line, 4u);

    debugger.Resume(lib::AppComContinue);
    EXPECT_EQ(window.NextEvent(), "ended");
}

// A Break order stops a program that loops; Stop then ends it, reaped, with one "ended".
TEST_F(DebuggerTest, BreakThenStop) {
    const std::string program = Compile("i = 0\nWHILE 1\n  i = i + 1\nWEND\n");
    ASSERT_TRUE(debugger.StartDebugSession(kVumo, program));
    ASSERT_EQ(window.NextEvent(), "hello");  // an empty list lets the program run
    // The runtime forgets a request that comes before its program has begun, so it is repeated
    // until a stop comes.
    std::string event;
    for (int attempt = 0; attempt < kBreakAttempts && event.empty(); ++attempt) {
        debugger.RequestBreak();
        EXPECT_TRUE(debugger.IsBreakRequested());
        event = window.NextEvent(kBreakWait);
    }
    ASSERT_EQ(event, "break");
    EXPECT_TRUE(debugger.IsAtBreak());
    EXPECT_EQ(debugger.GetState().location.file, sourcePath);
    EXPECT_GE(debugger.GetState().location.line, 1u);
    EXPECT_LE(debugger.GetState().location.line, 4u);

    const pid_t runtime = debugger.RuntimePid();
    debugger.StopProgram();
    EXPECT_TRUE(debugger.CommandState().ending);
    EXPECT_EQ(window.NextEvent(), "ended");
    EXPECT_TRUE(IsReaped(runtime));
    EXPECT_FALSE(debugger.IsProgramRunning());
    EXPECT_EQ(window.events, (std::vector<std::string>{"hello", "break", "ended"}));
}

// Stop right after a save, while another process holds the store, at a break and while the
// program runs: the runtime is asked to end, its save waits for the store (held here for 3 s, or
// until the runtime has ended) and is kept; the runtime ends by itself, reaped, with one "ended".
TEST_F(DebuggerTest, StopAfterASaveWhileTheStoreIsHeldKeepsTheSave) {
    const std::string program = Compile(
        "SaveStringValue(\"k\", \"kept\")\n"  // 1
        "i = 0\n"                             // 2
        "WHILE 1\n"                           // 3
        "  i = i + 1\n"                       // 4
        "WEND\n");                            // 5
    const fs::path settings = folder / "config" / "Brambly" / "settings.ini";
    for (const bool atBreak : {true, false}) {
        SCOPED_TRACE(atBreak ? "at a break" : "running");
        fs::remove(settings);
        window.events.clear();
        window.breakpoints = ide::BreakpointListText({{sourcePath, {4}}});
        CHeldStoreLock held(settings);
        ASSERT_TRUE(debugger.StartDebugSession(kVumo, program));
        ASSERT_EQ(window.NextEvent(), "hello");
        ASSERT_EQ(window.NextEvent(), "break");
        if (!atBreak) {
            ASSERT_TRUE(debugger.SendBreakpoints(""));
            debugger.Resume(lib::AppComContinue);
        }
        const pid_t runtime = debugger.RuntimePid();
        debugger.StopProgram();
        EXPECT_TRUE(debugger.IsProgramRunning());
        held.ReleaseAfter(runtime, std::chrono::seconds(3));
        EXPECT_EQ(window.NextEvent(), "ended");
        EXPECT_TRUE(IsReaped(runtime));
        EXPECT_NE(ReadText(settings).find("\n" + lib::HexEncode("k") + "=" + lib::HexEncode("kept") + "\r\n"),
                  std::string::npos)
            << ReadText(settings);
        EXPECT_EQ(window.events, (std::vector<std::string>{"hello", "break", "ended"}));
    }
}

// A runtime that takes the order to end but does not end is killed once its grace has passed,
// reaped, with one "ended"; the window hears nothing of it meanwhile.
TEST_F(DebuggerTest, ARuntimeThatDoesNotEndIsKilledAfterItsGrace) {
    ASSERT_TRUE(debugger.StartDebugSession(DEAF_RUNTIME, "no program"));
    ASSERT_EQ(window.NextEvent(), "hello");
    const pid_t runtime = debugger.RuntimePid();
    const auto asked = std::chrono::steady_clock::now();
    debugger.StopProgram();
    EXPECT_TRUE(debugger.CommandState().ending);
    EXPECT_EQ(window.NextEvent(), "ended");
    EXPECT_GE(std::chrono::steady_clock::now() - asked, lib::kEndOrderGrace);
    EXPECT_TRUE(IsReaped(runtime));
    EXPECT_FALSE(debugger.CommandState().ending);
    EXPECT_EQ(window.events, (std::vector<std::string>{"hello", "ended"}));
}

TEST_F(DebuggerTest, ARunTimeErrorIsReportedAsACrash) {
    const std::string program = Compile("FUNCTION boom(n)\n  boom = boom(n + 1)\nEND FUNCTION\nx = boom(1)\n");
    ASSERT_TRUE(debugger.StartDebugSession(kVumo, program));
    ASSERT_EQ(window.NextEvent(), "hello");
    ASSERT_EQ(window.NextEvent(), "break");
    EXPECT_TRUE(debugger.IsAtBreak());
    EXPECT_EQ(debugger.GetState().error, "Stack overflow");
    EXPECT_EQ(debugger.GetState().function, "boom");
    debugger.Resume(lib::AppComContinue);
    EXPECT_EQ(window.NextEvent(), "ended");
}

// Another process of the same user that knows the channel's number can send what it likes:
// the window hears nothing of it, and the runtime's own reports still come through.
TEST_F(DebuggerTest, ReportsOfAnotherProcessAreIgnored) {
    const std::string program = Compile("a = 1\nb = 2\nQuit()\n");
    window.breakpoints = ide::BreakpointListText({{sourcePath, {2}}});
    ASSERT_TRUE(debugger.StartDebugSession(kVumo, program));
    ASSERT_EQ(window.NextEvent(), "hello");
    ASSERT_EQ(window.NextEvent(), "break");

    const lib::CAppCom::Handle ide = debugger.GetOwn();
    const pid_t intruder = fork();
    if (intruder == 0) {
        struct CSender : lib::CAppCom {
            ~CSender() override { Stop(); }
            void OnMessage(int, const std::string&) override {}
        } sender;
        sender.peer = ide;
        const bool delivered = sender.Send(lib::AppComHello, "12345") &&
                               sender.Send(lib::AppComStopped, "File: /evil.bas\r\nLine: 1\r\nFunction: x") &&
                               sender.Send(lib::AppComCrashed, "Boo\r\nFile: /evil.bas\r\nLine: 1\r\nFunction: x");
        _exit(delivered ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(intruder, &status, 0), intruder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(window.Pending(), 0u);
    EXPECT_EQ(debugger.GetState().location.file, sourcePath);
    EXPECT_EQ(debugger.GetState().location.line, 2u);

    debugger.Resume(lib::AppComContinue);
    EXPECT_EQ(window.NextEvent(), "ended");
    EXPECT_EQ(window.events, (std::vector<std::string>{"hello", "break", "ended"}));
}

// Without a runtime nothing runs and no end is reported; the next start works.
TEST_F(DebuggerTest, AMissingRuntimeStartsNothing) {
    const std::string program = Compile("a = 1\nQuit()\n");
    EXPECT_FALSE(debugger.StartDebugSession((folder / "no-vumo").string(), program));
    EXPECT_EQ(debugger.GetOwn(), 0);
    EXPECT_FALSE(debugger.IsProgramRunning());
    EXPECT_TRUE(window.events.empty());

    ASSERT_TRUE(debugger.StartDebugSession(kVumo, program));
    EXPECT_EQ(window.NextEvent(), "hello");
    EXPECT_EQ(window.NextEvent(), "ended");
}

// Closing the IDE while a report waits for the user-interface thread neither hangs nor leaves
// the runtime behind.
TEST_F(DebuggerTest, ShutdownWhileAReportWaits) {
    const std::string program = Compile("a = 1\n");
    ASSERT_TRUE(debugger.StartDebugSession(kVumo, program));
    const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
    while (window.Pending() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(window.Pending(), 1u);  // the hello, waiting for the user-interface thread
    const pid_t runtime = debugger.RuntimePid();
    debugger.Shutdown();
    EXPECT_TRUE(IsReaped(runtime));
    window.RunPending();  // the window's queue runs after the debugger has closed: nothing happens
    EXPECT_TRUE(window.events.empty());
}

}  // namespace
