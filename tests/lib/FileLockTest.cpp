// The lock shared by the processes that change one file: a process waiting for it gets it before
// a holder that lets it go and at once asks again, and where no lock file can be made nothing is
// locked. Real processes, with the waiting one seen by the gate it holds.
#include "lib/FileLock.h"

#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// Only a broken lock keeps the waiter from taking the gate this long.
constexpr std::chrono::seconds kSafetyLimit{60};
constexpr int kRounds = 10;

// True once another process holds the gate, that is, waits for the lock itself.
bool WaitUntilGateIsTaken(const std::string& path) {
    const int gate = open((path + ".gate").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
    bool taken = false;
    while (!taken && std::chrono::steady_clock::now() < limit) {
        taken = flock(gate, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!taken) {
            flock(gate, LOCK_UN);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    close(gate);
    return taken;
}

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
            ASSERT_TRUE(WaitUntilGateIsTaken(path));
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
}

}  // namespace
