// Advisory whole-file lock (flock) on a separate lock file: the locked file itself is replaced
// by renaming, so a lock on it would stay with the old copy.
#include "lib/FileLock.h"

#include "lib/OsNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lib {
namespace {

constexpr mode_t kLockFileMode = 0666;  // narrowed by the process's umask

}  // namespace

CFileLock::CFileLock(const std::string& path) {
    const std::string lockPath = ToOsName(path + ".lock");
    fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (fd < 0) return;
    int result;
    do result = flock(fd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(fd);
        fd = -1;
    }
}

CFileLock::~CFileLock() {
    if (fd >= 0) close(fd);  // closing the only descriptor releases the lock
}

}  // namespace lib
