// After its first, a load never reads "settings.ini" on the program's thread, however often
// another program replaces the file: the store's reader thread reads it again, and loads give
// the copy they have until the new one is read. Every opening of a file in this test binary
// passes through the open below, which counts the openings of the settings file made on the
// thread under watch.
#include "lib/FileLock.h"
#include "runtime/SettingsFile.h"
#include "runtime/SettingsStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <filesystem>
#include <string>
#include <thread>

namespace {

std::atomic<pid_t> watchedThread{0};
std::atomic<int> openingsOnWatchedThread{0};
// The settings file under watch; set before a thread is watched.
std::string watchedPath;

}  // namespace

// Test-only inspection: the system's open, noting the openings of the watched file made on the
// watched thread.
extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (watchedThread != 0 && gettid() == watchedThread && watchedPath == path) ++openingsOnWatchedThread;
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

namespace pimlib {
namespace {

constexpr std::chrono::seconds kSafetyLimit{60};
constexpr int kReplacements = 5;
const std::string kSection = "/opt/brambly/vumo";

// Replaces the file the way another program's save does, under the lock, on a thread of its own.
void ReplaceAsAnotherProgram(const std::string& path, const std::string& value) {
    std::thread([&] {
        const lib::CFileLock lock(path);
        CSettingsFile file(path);
        ASSERT_TRUE(file.SetValue(kSection, "k", value));
        ASSERT_TRUE(file.Write());
    }).join();
}

TEST(SettingsReadingTest, ALoadNeverReadsTheFileOnTheProgramsThread) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brambly-settings-reading-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    watchedPath = (folder / "settings.ini").string();
    ReplaceAsAnotherProgram(watchedPath, "0");
    EXPECT_EQ(LoadStoredValue(watchedPath, kSection, "k", "default"), "0");  // the first reading
    watchedThread = gettid();
    for (int round = 1; round <= kReplacements; ++round) {
        ReplaceAsAnotherProgram(watchedPath, std::to_string(round));
        const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
        while (LoadStoredValue(watchedPath, kSection, "k", "default") != std::to_string(round) &&
               std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(LoadStoredValue(watchedPath, kSection, "k", "default"), std::to_string(round));
    }
    watchedThread = 0;
    EXPECT_EQ(openingsOnWatchedThread, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pimlib
