// Runs a check as another user in a child process: tests of unreadable files and foreign folders
// would otherwise pass trivially, or skip, when the tests run as root (as CI does).
#pragma once

#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testuser {

// The unprivileged user "nobody".
inline constexpr uid_t kOtherUser = 65534;

// True when `check` returned true in a child process running as `uid` (only root may switch).
inline bool CheckAsUser(uid_t uid, const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(uid) != 0 || setuid(uid) != 0) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testuser
