// An exclusive lock shared by every process of the user that works on the same file: held
// from construction to destruction on a lock file beside the file, so that one process's
// read-change-write of a shared file never overlaps another's.
#pragma once

#include <chrono>
#include <string>

namespace lib {

class CFileLock {
public:
    // Waits at most `wait` for the lock on path + ".lock" and takes it. When the lock file cannot
    // be made (a read-only folder), nothing is locked; writing the file fails there anyway.
    CFileLock(const std::string& path, std::chrono::milliseconds wait);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    bool IsLocked() const { return fd >= 0; }
    // True when another holder kept the lock for the whole wait: the file is not to be touched.
    bool IsBusy() const { return busy; }

private:
    int fd = -1;
    bool busy = false;
};

}  // namespace lib
