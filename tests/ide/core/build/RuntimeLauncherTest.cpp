// The detached start: exact arguments without a shell, no child left to reap, failures reported;
// a run's program file removed once the runtime has read it (while it runs on) or has ended.
#include "ide/core/build/RuntimeLauncher.h"
#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

// Only a broken launcher comes near this.
constexpr std::chrono::seconds kSafetyLimit{30};
constexpr std::chrono::milliseconds kPollInterval{10};

bool ComesTrueInTime(const std::function<bool()>& state) {
    const auto deadline = std::chrono::steady_clock::now() + kSafetyLimit;
    while (!state()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

bool AppearsInTime(const std::string& path) {
    return ComesTrueInTime([&] { return std::filesystem::exists(path); });
}

bool GoesInTime(const std::string& path) {
    return ComesTrueInTime([&] { return !std::filesystem::exists(path); });
}

// A run's program file with the text, in a folder of its own inside the folder.
std::string WriteRunFile(const TempFolder& folder, const std::string& name, const std::string& text) {
    std::filesystem::create_directory(folder / name);
    const std::string file = folder / (name + "/prog.vmexe");
    EXPECT_TRUE(lib::WriteWholeFile(file, text));
    return file;
}

// True when this process has no child left, running or waiting to be reaped.
bool NoChildLeft() {
    int status = 0;
    return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

TEST(RuntimeLauncherTest, StartsWithTheArgumentsAsTheyStandAndLeavesNoChild) {
    TempFolder folder;
    // Blanks, quotes and shell characters reach the program unchanged: no shell is involved.
    const std::string name = folder / "a b \"c\" $(x) ;'d'";
    ASSERT_TRUE(ide::CDetachedLauncher().Start("/usr/bin/touch", {name}));
    EXPECT_TRUE(AppearsInTime(name));
    EXPECT_TRUE(NoChildLeft());
}

TEST(RuntimeLauncherTest, AProgramThatCannotStartIsReported) {
    TempFolder folder;
    const std::string notExecutable = folder / "plain.txt";
    ASSERT_TRUE(lib::WriteWholeFile(notExecutable, "text"));
    ASSERT_EQ(chmod(notExecutable.c_str(), 0644), 0);
    ide::CDetachedLauncher launcher;
    EXPECT_FALSE(launcher.Start(folder / "missing", {}));
    EXPECT_FALSE(launcher.Start(folder.path, {}));
    EXPECT_FALSE(launcher.Start("", {}));
    // A file without execute bits does not run, not even for root.
    EXPECT_FALSE(launcher.Start(notExecutable, {}));
    EXPECT_TRUE(NoChildLeft());
}

TEST(RuntimeLauncherTest, TheProgramFileOfARunGoesOnceReadOrOnceTheRuntimeHasEnded) {
    TempFolder folder;
    // A runtime that copies its program and then runs on until the test lets it end.
    const std::string runtime = folder / "runtime";
    ASSERT_TRUE(lib::WriteWholeFile(runtime,
                                    "#!/bin/sh\n"
                                    "cat \"$1\" > \"$(dirname \"$0\")/copy\"\n"
                                    "while [ ! -e \"$(dirname \"$0\")/stop\" ]; do sleep 0.01; done\n"));
    ASSERT_EQ(chmod(runtime.c_str(), 0755), 0);
    ide::CDetachedLauncher launcher;

    const std::string read = WriteRunFile(folder, "run-read", "the program");
    ASSERT_TRUE(launcher.StartRun(runtime, read));
    EXPECT_TRUE(GoesInTime(folder / "run-read"));
    std::string copy;
    ASSERT_TRUE(lib::ReadWholeFile(folder / "copy", copy));
    EXPECT_EQ(copy, "the program");
    ASSERT_TRUE(lib::WriteWholeFile(folder / "stop", ""));

    // A runtime that ends without reading its program.
    ASSERT_TRUE(launcher.StartRun("/bin/true", WriteRunFile(folder, "run-unread", "the program")));
    EXPECT_TRUE(GoesInTime(folder / "run-unread"));

    // A runtime that cannot start.
    EXPECT_FALSE(launcher.StartRun(folder / "missing", WriteRunFile(folder, "run-not-started", "the program")));
    EXPECT_TRUE(NoChildLeft());
}

}  // namespace
