// Advisory whole-file lock (flock) on a separate lock file: the locked file itself is replaced
// by renaming, so a lock on it would stay with the old copy. The lock is tried again after
// growing pauses until the wait is over, since flock itself can only wait without end.
#include "lib/FileLock.h"

#include "lib/OsNames.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <thread>

namespace lib {
namespace {

constexpr mode_t kLockFileMode = 0666;  // narrowed by the process's umask
// The first pause between tries and the longest one: a lock held for a moment is taken almost
// at once, and short pauses keep a waiter's chances fair against holders that lock again and
// again, at a cost of at most a hundred tries a second.
constexpr std::chrono::milliseconds kFirstPause{1};
constexpr std::chrono::milliseconds kLongestPause{10};

}  // namespace

CFileLock::CFileLock(const std::string& path, std::chrono::milliseconds wait) {
    const std::string lockPath = ToOsName(path + ".lock");
    fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause = kFirstPause;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return;
        if (errno == EINTR) continue;
        busy = errno == EWOULDBLOCK;
        const auto now = std::chrono::steady_clock::now();
        if (!busy || now >= deadline) break;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, kLongestPause);
    }
    close(fd);
    fd = -1;
}

CFileLock::~CFileLock() {
    if (fd >= 0) close(fd);  // closing the only descriptor releases the lock
}

}  // namespace lib
