// An exclusive lock shared by every process of the user that works on the same file: held
// from construction to destruction on a lock file beside the file, so that one process's
// read-change-write of a shared file never overlaps another's. Waiting processes get the lock
// in turn: one that locks again at once cannot take it back from them.
#pragma once

#include <string>

namespace lib {

class CFileLock {
public:
    // Waits, as long as other holders keep it, for the lock on path + ".lock" and takes it,
    // passing the gate path + ".gate" on the way; a process that waits for it is let in before
    // any holder that asks again. A lock file this user may only read (left by a run as another
    // user) locks all the same. When the lock file can be neither made nor opened, nothing is
    // locked, and the caller must not change the file.
    explicit CFileLock(const std::string& path);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    bool IsLocked() const { return fd >= 0; }
    // Why nothing is locked (an errno value); 0 while locked.
    int Failure() const { return failure; }

private:
    int fd = -1;
    int failure = 0;
};

}  // namespace lib
