// A full disk for tests: while an object of this class lives, the process may write no more
// than the given number of bytes into any one file, so a longer write fails part-way (with
// EFBIG; the signal that would otherwise end the process is ignored meanwhile).
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

namespace pimlib {

class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{bytes, saved.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~CFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousHandler)(int) = SIG_DFL;
};

}  // namespace pimlib
