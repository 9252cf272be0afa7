// The detached start: exact arguments without a shell, no child left to reap, failures reported.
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
#include <thread>

namespace {

// Only a broken launcher comes near this.
constexpr std::chrono::seconds kSafetyLimit{30};
constexpr std::chrono::milliseconds kPollInterval{10};

bool AppearsInTime(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + kSafetyLimit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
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

}  // namespace
