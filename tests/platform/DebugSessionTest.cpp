// A debugging session against the real runtime: this test plays the IDE's side of the debug
// channel (hello, breakpoints, stops with their state texts, steps into, over and out, continue,
// a break request, a run-time error report) and slips in messages the runtime must ignore.
#include "lib/AppCom.h"
#include "lib/DebugMessages.h"
#include "tests/lib/QueueChannel.h"
#include "tests/platform/RuntimeProcess.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace {

using namespace runtimeprocess;

// Bytes no IDE would send: a frame cut short, straight onto the runtime's channel.
void SendTruncatedFrame(lib::CAppCom::Handle handle) {
    const int fd = testchannel::RawConnect(handle);
    ASSERT_GE(fd, 0);
    const char partial[] = {0x1B, 0x08, 0x00, 0x00, 0x10};  // code 2075, then half a length
    ASSERT_EQ(write(fd, partial, sizeof partial), static_cast<ssize_t>(sizeof partial));
    close(fd);
}

// The debug_file operand of the compiled program: the name its stops report.
std::string DebugFileOf(const std::string& vmexe) {
    const std::string text = ReadFile(vmexe);
    const std::size_t start = text.find("debug_file ") + 11;
    return text.substr(start, text.find('\r', start) - start);
}

const std::string kProgram =
    "FUNCTION twice(n)\n"       // 1
    "  r = n * 2\n"             // 2
    "  twice = r\n"             // 3
    "END FUNCTION\n"            // 4
    "FUNCTION boom(n)\n"        // 5
    "  boom = boom(n + 1)\n"    // 6
    "END FUNCTION\n"            // 7
    "a = 1\n"                   // 8
    "b = twice(a)\n"            // 9
    "c = \"say \"\"hi\"\"\"\n"  // 10
    "e = 5\n"                   // 11
    "x = boom(1)\n";            // 12

class DebugSessionTest : public ::testing::Test {
protected:
    // Starts the runtime on the program with this channel's handle and takes its hello.
    void Launch(const std::string& source) {
        vmexe = scratch.Compile("debugged", source, basic::CompilerMode::Debug);
        file = DebugFileOf(vmexe);
        ASSERT_TRUE(ide.Start());
        pid = Spawn(kVumo, {vmexe, "/debug:" + std::to_string(ide.GetOwn())}, scratch);
        const auto [code, text] = ide.Next();
        ASSERT_EQ(code, lib::AppComHello) << text;
        runtime = std::stoll(text);
        ide.peer = runtime;
    }

    // A runtime that is still running at the end (waiting for an order, or in its endless loop)
    // is ended here.
    void TearDown() override {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    std::string State(int line, const std::string& function, const std::string& variables) {
        return "File: " + file + "\r\nLine: " + std::to_string(line) + "\r\nFunction: " + function + variables;
    }

    void ExpectStop(const std::string& state) {
        const auto [code, text] = ide.Next();
        EXPECT_EQ(code, lib::AppComStopped);
        EXPECT_EQ(text, state);
    }

    CScratch scratch;
    testchannel::CQueueChannel ide;  // the IDE's end; the test's thread answers what it queues
    std::string vmexe;
    std::string file;
    pid_t pid = -1;
    lib::CAppCom::Handle runtime = 0;
};

TEST_F(DebugSessionTest, BreakpointsStepsAndARunTimeError) {
    Launch(kProgram);
    // The runtime waits for the breakpoint list before it runs anything.
    ASSERT_TRUE(ide.Send(lib::AppComBreakpoints, "(9)" + file + "\r\n(99)" + file + "\r\n(2)other.bas"));
    ExpectStop(State(9, "", "\r\nVariable: a = 1"));

    // Foreign codes and broken frames change nothing.
    EXPECT_TRUE(ide.Send(4711, "foreign"));
    SendTruncatedFrame(runtime);

    // Step into stops on the function's header line, before its parameter is bound; plain
    // variables of the main program are its locals and are not seen inside the function.
    ASSERT_TRUE(ide.Send(lib::AppComStepInto, ""));
    ExpectStop(State(1, "twice", ""));
    ASSERT_TRUE(ide.Send(lib::AppComStepOver, ""));
    ExpectStop(State(2, "twice", "\r\nVariable: n = 1"));
    ASSERT_TRUE(ide.Send(lib::AppComStepOver, ""));
    ExpectStop(State(3, "twice", "\r\nVariable: n = 1\r\nVariable: r = 2"));
    ASSERT_TRUE(ide.Send(lib::AppComStepOut, ""));
    ExpectStop(State(9, "", "\r\nVariable: a = 1"));
    ASSERT_TRUE(ide.Send(lib::AppComStepOver, ""));
    ExpectStop(State(10, "", "\r\nVariable: a = 1\r\nVariable: b = 2"));
    ASSERT_TRUE(ide.Send(lib::AppComStepOver, ""));
    ExpectStop(State(11, "", "\r\nVariable: a = 1\r\nVariable: b = 2\r\nVariable: c = \"say \"\"hi\"\"\""));

    // Without breakpoints the program runs into its run-time error, which is reported with the
    // state of the failing function; after the next order the runtime ends with exit code 1.
    ASSERT_TRUE(ide.Send(lib::AppComBreakpoints, ""));
    ASSERT_TRUE(ide.Send(lib::AppComContinue, ""));
    const auto [code, text] = ide.Next();
    EXPECT_EQ(code, lib::AppComCrashed);
    // An overflow is reported at the call that overflowed, in its file.
    EXPECT_EQ(text.rfind("Stack overflow\r\n" + State(6, "boom", "\r\nVariable: n = "), 0), 0u) << text;
    ASSERT_TRUE(ide.Send(lib::AppComContinue, ""));
    EXPECT_EQ(WaitForExit(pid), 1);
}

TEST_F(DebugSessionTest, BreakRequestStopsARunningProgram) {
    Launch("i = 0\nWHILE 1\n  i = i + 1\nWEND\n");
    // An order given before any stop does not let the first stop pass.
    ASSERT_TRUE(ide.Send(lib::AppComContinue, ""));
    ASSERT_TRUE(ide.Send(lib::AppComBreakpoints, "(3)" + file));
    auto [code, text] = ide.Next();
    ASSERT_EQ(code, lib::AppComStopped) << text;
    EXPECT_EQ(text, State(3, "", "\r\nVariable: i = 0"));

    // Without breakpoints the loop runs until a break request stops it. A request that arrives
    // while the runtime is still leaving the stop is used up by that stop, so it is repeated
    // until a stop comes.
    ASSERT_TRUE(ide.Send(lib::AppComBreakpoints, ""));
    ASSERT_TRUE(ide.Send(lib::AppComContinue, ""));
    code = 0;
    for (int attempt = 0; attempt < 100 && code == 0; ++attempt) {
        ASSERT_TRUE(ide.Send(lib::AppComBreak, ""));
        std::tie(code, text) = ide.Next(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(code, lib::AppComStopped);
    EXPECT_EQ(text.rfind("File: " + file + "\r\nLine: ", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nFunction: \r\nVariable: i = "), std::string::npos) << text;
}

// Another process of the same user reaches the runtime's channel, but its orders and breakpoints
// are not obeyed: the runtime stays at its stop until the IDE that started it gives an order.
TEST_F(DebugSessionTest, OnlyTheIdeThatStartedTheRuntimeGivesOrders) {
    Launch(kProgram);
    ASSERT_TRUE(ide.Send(lib::AppComBreakpoints, "(9)" + file));
    ExpectStop(State(9, "", "\r\nVariable: a = 1"));

    const pid_t stranger = fork();
    if (stranger == 0) {
        testchannel::CQueueChannel channel;
        channel.peer = runtime;
        const bool handled = channel.Send(lib::AppComBreakpoints, "") && channel.Send(lib::AppComContinue, "") &&
                             channel.Send(lib::AppComStepOut, "");
        _exit(handled ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(stranger, &status, 0), stranger);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);  // taken in and acknowledged, not obeyed

    // Had the stranger's continue been obeyed, the program would have run into its error; the
    // IDE's step over stops on the next line instead.
    ASSERT_TRUE(ide.Send(lib::AppComStepOver, ""));
    ExpectStop(State(10, "", "\r\nVariable: a = 1\r\nVariable: b = 2"));
    EXPECT_EQ(ide.Count(), 0u);
}

// An IDE that goes away takes the runtime it debugs along, even one still waiting for orders.
TEST_F(DebugSessionTest, TheRuntimeEndsWithTheIde) {
    vmexe = scratch.Compile("waits", "x = 1\n", basic::CompilerMode::Debug);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t ideProcess = fork();
    if (ideProcess == 0) {
        // The IDE: starts the runtime, takes its hello and ends without sending breakpoints.
        close(pipeFds[0]);
        testchannel::CQueueChannel channel;
        if (!channel.Start()) _exit(2);
        const pid_t runtimeProcess = Spawn(kVumo, {vmexe, "/debug:" + std::to_string(channel.GetOwn())}, scratch);
        if (channel.Next().first != lib::AppComHello) _exit(3);
        if (write(pipeFds[1], &runtimeProcess, sizeof runtimeProcess) != static_cast<ssize_t>(sizeof runtimeProcess))
            _exit(4);
        _exit(0);
    }
    close(pipeFds[1]);
    pid_t runtimeProcess = -1;
    ASSERT_EQ(read(pipeFds[0], &runtimeProcess, sizeof runtimeProcess), static_cast<ssize_t>(sizeof runtimeProcess));
    close(pipeFds[0]);
    const int runtimeFd = static_cast<int>(syscall(SYS_pidfd_open, runtimeProcess, 0));
    ASSERT_GE(runtimeFd, 0);
    int status = 0;
    waitpid(ideProcess, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    pollfd ended{runtimeFd, POLLIN, 0};
    const bool runtimeEnded = poll(&ended, 1, static_cast<int>(std::chrono::milliseconds(kSafetyLimit).count())) == 1;
    EXPECT_TRUE(runtimeEnded);
    if (!runtimeEnded) kill(runtimeProcess, SIGKILL);
    close(runtimeFd);
}

}  // namespace
