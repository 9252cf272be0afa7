// The kept-pid child process: a program that ends by itself is reaped, a killed one too, and
// neither is left behind as a zombie.
#include "ide/core/debug/ChildProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// Only a broken child makes a test wait this long.
constexpr std::chrono::seconds kSafetyLimit{60};
constexpr std::chrono::milliseconds kPollInterval{5};

// True when the pid is no child of this process any more (reaped, so no zombie).
bool IsReaped(pid_t pid) {
    return waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(ChildProcessTest, AProgramThatEndsIsReaped) {
    ide::CChildProcess child;
    ASSERT_TRUE(child.Start({"/bin/sh", "-c", "exit 3"}));
    const pid_t pid = child.Pid();
    ASSERT_GT(pid, 0);
    const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
    while (child.IsAlive() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(kPollInterval);
    EXPECT_EQ(child.Pid(), 0);
    EXPECT_TRUE(IsReaped(pid));
    EXPECT_FALSE(child.IsAlive());
    child.Kill();  // nothing left to kill
}

TEST(ChildProcessTest, KillEndsAndReapsARunningProgram) {
    ide::CChildProcess child;
    ASSERT_TRUE(child.Start({"/bin/sleep", "600"}));
    const pid_t pid = child.Pid();
    EXPECT_TRUE(child.IsAlive());
    child.Kill();
    EXPECT_EQ(child.Pid(), 0);
    EXPECT_TRUE(IsReaped(pid));
    EXPECT_FALSE(child.IsAlive());

    // Starting again replaces the child; the destructor ends the new one.
    pid_t second = 0;
    {
        ide::CChildProcess owner;
        ASSERT_TRUE(owner.Start({"/bin/sleep", "600"}));
        second = owner.Pid();
        ASSERT_TRUE(owner.Start({"/bin/sleep", "600"}));
        EXPECT_TRUE(IsReaped(second));
        second = owner.Pid();
    }
    EXPECT_TRUE(IsReaped(second));
}

TEST(ChildProcessTest, AMissingProgramIsNotStarted) {
    ide::CChildProcess child;
    EXPECT_FALSE(child.Start({"/nonexistent/vumo", "x.vmexe"}));
    EXPECT_FALSE(child.Start({}));
    EXPECT_EQ(child.Pid(), 0);
    EXPECT_FALSE(child.IsAlive());
}

// The arguments reach the program one by one, blanks and quotes included, through no shell.
TEST(ChildProcessTest, ArgumentsArePassedWhole) {
    ide::CChildProcess child;
    ASSERT_TRUE(child.Start({"/bin/sh", "-c", "[ \"$1\" = 'a \"b\" $c;' ] && [ $# -eq 1 ]", "sh", "a \"b\" $c;"}));
    const pid_t pid = child.Pid();
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);  // the test reaps it itself to read the exit code
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(child.IsAlive());  // a child reaped elsewhere is forgotten, not signalled
    EXPECT_EQ(child.Pid(), 0);
}

}  // namespace
