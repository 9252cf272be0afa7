// Advisory whole-file locks (flock) on separate lock files: the locked file itself is replaced
// by renaming, so a lock on it would stay with the old copy. flock alone is not fair: a release
// wakes every waiter and the holder that locks again at once usually wins. So the lock is a
// turnstile of two: a process takes the gate, then the lock, then lets the gate go. A holder
// that asks again must pass the gate first, which a waiting process already holds, so each
// release hands the lock to a waiter.
#include "lib/FileLock.h"

#include "lib/OsNames.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace lib {
namespace {

constexpr mode_t kLockFileMode = 0666;  // narrowed by the process's umask

int OpenLockFile(const std::string& path) {
    return open(ToOsName(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
}

// Waits for the exclusive lock for as long as it takes; false when it cannot be had at all.
bool LockExclusive(int fd) {
    for (;;) {
        if (flock(fd, LOCK_EX) == 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace

CFileLock::CFileLock(const std::string& path) {
    const int gate = OpenLockFile(path + ".gate");
    fd = OpenLockFile(path + ".lock");
    // Without the gate the lock still excludes, only without taking turns.
    if (gate >= 0) LockExclusive(gate);
    if (fd >= 0 && !LockExclusive(fd)) {
        close(fd);
        fd = -1;
    }
    if (gate >= 0) close(gate);  // closing the only descriptor releases its lock
}

CFileLock::~CFileLock() {
    if (fd >= 0) close(fd);
}

}  // namespace lib
