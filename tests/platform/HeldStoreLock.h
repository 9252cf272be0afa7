// The store's lock held the way another runtime holds it, for tests of what programs do while the
// store is busy: a program stuck while it saves, or one slow to let go.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

// Holds the lock of the settings file until released or destroyed.
class CHeldStoreLock {
public:
    explicit CHeldStoreLock(const std::filesystem::path& settings) {
        std::filesystem::create_directories(settings.parent_path());
        fd = open((settings.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        EXPECT_EQ(flock(fd, LOCK_EX), 0);
    }
    ~CHeldStoreLock() { Release(); }
    CHeldStoreLock(const CHeldStoreLock&) = delete;
    CHeldStoreLock& operator=(const CHeldStoreLock&) = delete;

    void Release() {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    // Keeps the lock until the process has ended (it is not reaped here) or the time has passed,
    // then lets it go: a holder that is slow, but not as slow as the process's patience.
    void ReleaseAfter(pid_t process, std::chrono::milliseconds atMost) {
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
        pollfd ended{pidfd, POLLIN, 0};
        if (pidfd >= 0) {
            poll(&ended, 1, static_cast<int>(atMost.count()));
            close(pidfd);
        }
        Release();
    }

private:
    int fd = -1;
};
