// Detached start by a double fork: the first child starts a new session, forks the program and
// ends at once, so the program is adopted by the system, which reaps it; the IDE reaps only the
// short-lived first child. A pipe closed on exec tells the IDE whether the exec succeeded.
#include "ide/core/build/RuntimeLauncher.h"

#include "lib/OsNames.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace ide {

namespace {

constexpr int kExecFailedExitCode = 127;

// In the child only async-signal-safe calls are made: everything is prepared before the fork.
[[noreturn]] void ExecInNewSession(const char* program, char* const* argv, int reportFd) {
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
        // The program starts with the default signal state, not the IDE's.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
        execv(program, argv);
    }
    if (grandchild > 0) _exit(0);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(reportFd, &error, sizeof error);
    _exit(kExecFailedExitCode);
}

}  // namespace

bool CDetachedLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> texts = {lib::ToOsName(program)};
    for (const std::string& argument : arguments) texts.push_back(lib::ToOsName(argument));
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        ExecInNewSession(argv[0], argv.data(), report[1]);
    }
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Nothing to read means the write end was closed by a successful exec.
    int error = 0;
    ssize_t count;
    do {
        count = read(report[0], &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    close(report[0]);
    return count == 0;
}

}  // namespace ide
