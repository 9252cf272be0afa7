// The lock shared by the processes that change one file: a process waiting for it gets it before
// a holder that lets it go and at once asks again, lock files this user may only read lock all the
// same, and where no lock file can be made or opened nothing is locked. Real processes, with the
// waiting one seen by the gate it holds.
#include "lib/FileLock.h"

#include "tests/lib/LockGate.h"
#include "tests/lib/OtherUser.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

constexpr int kRounds = 10;

TEST(FileLock, AWaitingProcessGoesBeforeAHolderThatLocksAgain) {
    TempFolder folder;
    const std::string path = folder / "settings.ini";
    for (int round = 0; round < kRounds; ++round) {
        int go[2], got[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe2(got, O_NONBLOCK), 0);
        // Made before the holder locks, so that it holds none of the holder's descriptors.
        const pid_t waiter = fork();
        ASSERT_GE(waiter, 0);
        if (waiter == 0) {
            char signal = 0;
            const bool started = read(go[0], &signal, 1) == 1;
            const lib::CFileLock lock(path);
            _exit(started && lock.IsLocked() && write(got[1], "w", 1) == 1 ? 0 : 1);
        }
        close(go[0]);
        close(got[1]);
        {
            const lib::CFileLock holder(path);
            ASSERT_TRUE(holder.IsLocked());
            ASSERT_EQ(write(go[1], "g", 1), 1);
            ASSERT_TRUE(lockgate::WaitUntilGateIsTaken(path));
        }
        // The waiter had the lock and let it go before this one gets it.
        const lib::CFileLock again(path);
        char token = 0;
        EXPECT_EQ(read(got[0], &token, 1), 1) << "round " << round;
        int status = 0;
        ASSERT_EQ(waitpid(waiter, &status, 0), waiter);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        close(go[1]);
        close(got[0]);
    }
}

// Where no lock file can be made, nothing is locked and nothing waits: writing fails there anyway.
TEST(FileLock, NoLockFileLocksNothing) {
    TempFolder folder;
    const lib::CFileLock lock(folder / "missing-folder/settings.ini");
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_EQ(lock.Failure(), ENOENT);
}

// Lock files left by a run under another user (root, after a sudo): this user may read them, or
// not even that. Root may open anything, so as root the check runs as another user in a folder of
// that user's, with the lock files root's own.
TEST(FileLock, LockFilesThisUserMayOnlyReadStillLock) {
    namespace fs = std::filesystem;
    struct Case {
        fs::perms mode;
        bool locked;
    };
    const Case cases[] = {
        {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
        {fs::perms::none, false},
    };
    TempFolder folder;
    const std::string path = folder / "settings.ini";
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(chown(folder.path.c_str(), testuser::kOtherUser, testuser::kOtherUser), 0);
    }
    for (const Case& c : cases) {
        for (const char* end : {".lock", ".gate"}) {
            fs::remove(path + end);
            ASSERT_EQ(close(open((path + end).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)), 0);
            fs::permissions(path + end, c.mode);
        }
        const auto check = [&] {
            const lib::CFileLock lock(path);
            if (!c.locked) return !lock.IsLocked() && lock.Failure() == EACCES;
            // Another holder's attempt, through a descriptor of its own, finds it taken.
            const int other = open((path + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
            const bool taken = flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            close(other);
            return lock.IsLocked() && taken;
        };
        const bool held = asRoot ? testuser::CheckAsUser(testuser::kOtherUser, check) : check();
        EXPECT_TRUE(held) << static_cast<int>(c.mode);
    }
}

}  // namespace
