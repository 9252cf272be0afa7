// An exclusive lock shared by every process of the user that works on the same file: held
// from construction to destruction on a lock file beside the file, so that one process's
// read-change-write of a shared file never overlaps another's.
#pragma once

#include <string>

namespace lib {

class CFileLock {
public:
    // Waits until the lock on path + ".lock" is free and takes it. When the lock file cannot
    // be made (a read-only folder), nothing is locked; writing the file fails there anyway.
    explicit CFileLock(const std::string& path);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    bool IsLocked() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace lib
