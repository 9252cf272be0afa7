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

// Opens the lock file, making it when it is missing. One this user may not write (made by a run
// under another user) is opened for reading: flock locks through any open descriptor. Without
// blocking, so that a pipe put there cannot hold the opening up.
int OpenLockFile(const std::string& path) {
    const std::string name = ToOsName(path);
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (fd >= 0 || errno != EACCES) return fd;
    const int readOnly = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (readOnly < 0) errno = EACCES;  // the reason the lock file could not be used as it should
    return readOnly;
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
    fd = OpenLockFile(path + ".lock");
    if (fd < 0) {
        failure = errno;
        return;
    }
    const int gate = OpenLockFile(path + ".gate");
    // Without the gate the lock still excludes, only without taking turns.
    if (gate >= 0) LockExclusive(gate);
    if (!LockExclusive(fd)) {
        failure = errno;
        close(fd);
        fd = -1;
    }
    if (gate >= 0) close(gate);  // closing the only descriptor releases its lock
}

CFileLock::~CFileLock() {
    if (fd >= 0) close(fd);
}

}  // namespace lib
