// The lock shared by the processes that change one file: a second holder waits a bounded time and
// is then told the lock is busy; once the first lets go the lock is taken at once.
#include "lib/FileLock.h"

#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using std::chrono::milliseconds;

TEST(FileLock, ASecondHolderWaitsABoundedTime) {
    TempFolder folder;
    const std::string path = folder / "settings.ini";
    {
        const lib::CFileLock first(path, milliseconds(0));
        ASSERT_TRUE(first.IsLocked());
        const lib::CFileLock second(path, milliseconds(20));
        EXPECT_FALSE(second.IsLocked());
        EXPECT_TRUE(second.IsBusy());
    }
    const lib::CFileLock again(path, milliseconds(0));
    EXPECT_TRUE(again.IsLocked());
    EXPECT_FALSE(again.IsBusy());
}

// Where no lock file can be made, nothing is locked and nothing is busy: writing fails there anyway.
TEST(FileLock, NoLockFileIsNotBusy) {
    TempFolder folder;
    const lib::CFileLock lock(folder / "missing-folder/settings.ini", milliseconds(20));
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_FALSE(lock.IsBusy());
}

}  // namespace
