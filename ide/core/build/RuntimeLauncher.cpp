// Detached start by a double fork: the first child starts a new session, forks on and ends at
// once, so what it forked is adopted by the system, which reaps it; the IDE reaps only the
// short-lived first child. A pipe closed on exec tells the IDE whether the exec succeeded.
//
// A run's program file is kept by one more process between the first child and the runtime: it
// watches the file (inotify) and the runtime (a pidfd), removes the file and its folder as soon
// as the runtime has closed the file after reading it or has ended, and ends; a runtime still
// running is then adopted by the system like any other. The file is thus removed even when the
// IDE has ended meanwhile, and the IDE waits for nothing.
#include "ide/core/build/RuntimeLauncher.h"

#include "lib/OsNames.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace ide {

namespace {

constexpr int kExecFailedExitCode = 127;

// What the children need, made before the fork: after it only async-signal-safe calls are made.
struct SStartPlan {
    std::vector<std::string> texts;  // the program and its arguments, as the system names them
    std::vector<char*> argv;
    std::string runFile;  // a run's program file to remove after its read (OS name); empty: none
    std::string runFolder;
};

void ReportError(int reportFd, int error) {
    [[maybe_unused]] const ssize_t written = write(reportFd, &error, sizeof error);
}

void WaitForEnd(pid_t child) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void ExecProgram(const SStartPlan& plan, int reportFd) {
    execv(plan.argv[0], plan.argv.data());
    ReportError(reportFd, errno);
    _exit(kExecFailedExitCode);
}

// Closes every descriptor above the standard ones except keep (none when negative), so that a
// keeper holds none of the IDE's files, locks, sockets or display connection while it waits.
void CloseAllFilesBut(int keep) {
    constexpr unsigned kFirst = 3;
    if (keep < static_cast<int>(kFirst)) {
        close_range(kFirst, ~0U, 0);
        return;
    }
    if (static_cast<unsigned>(keep) > kFirst) close_range(kFirst, static_cast<unsigned>(keep) - 1, 0);
    close_range(static_cast<unsigned>(keep) + 1, ~0U, 0);
}

// Returns once the runtime has closed the watched file after reading it, or has ended (and then
// reaped). Without a watch or a pidfd, only the end is waited for.
void WaitForReadOrEnd(pid_t runtime, int watch) {
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, runtime, 0));
    pollfd looks[2] = {{ended, POLLIN, 0}, {watch, POLLIN, 0}};
    while (ended >= 0 && watch >= 0) {
        if (poll(looks, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (looks[0].revents != 0) break;
        // The only events watched are the file's closes after reading, and its watch's end.
        alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
        if (read(watch, events, sizeof events) > 0) return;
    }
    WaitForEnd(runtime);
}

// The keeper of a run's program file, the runtime's parent.
[[noreturn]] void KeepRunFile(const SStartPlan& plan, int reportFd) {
    // Watched before the runtime exists, so that no read of it is missed.
    int watch = inotify_init1(IN_CLOEXEC);
    if (watch >= 0 && inotify_add_watch(watch, plan.runFile.c_str(), IN_CLOSE_NOWRITE) < 0) {
        close(watch);
        watch = -1;
    }
    const pid_t runtime = fork();
    if (runtime == 0) ExecProgram(plan, reportFd);
    if (runtime < 0) ReportError(reportFd, errno);
    close(reportFd);  // the IDE learns of the exec from the runtime's copy alone
    CloseAllFilesBut(watch);
    if (runtime > 0) WaitForReadOrEnd(runtime, watch);
    unlink(plan.runFile.c_str());
    rmdir(plan.runFolder.c_str());
    _exit(0);
}

[[noreturn]] void StartInNewSession(const SStartPlan& plan, int reportFd) {
    setsid();
    // The program (and the keeper of its file) start with the default signal state, not the IDE's.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
    const pid_t next = fork();
    if (next == 0) {
        if (plan.runFile.empty()) ExecProgram(plan, reportFd);
        KeepRunFile(plan, reportFd);
    }
    if (next < 0) ReportError(reportFd, errno);
    _exit(0);
}

bool Launch(SStartPlan& plan) {
    for (std::string& text : plan.texts) plan.argv.push_back(text.data());
    plan.argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        StartInNewSession(plan, report[1]);
    }
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return false;
    }
    WaitForEnd(child);
    // Nothing to read means every write end was closed, the last by a successful exec.
    int error = 0;
    ssize_t count;
    do {
        count = read(report[0], &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    close(report[0]);
    return count == 0;
}

}  // namespace

bool CDetachedLauncher::Start(const std::string& program, const std::vector<std::string>& arguments) {
    SStartPlan plan;
    plan.texts = {lib::ToOsName(program)};
    for (const std::string& argument : arguments) plan.texts.push_back(lib::ToOsName(argument));
    return Launch(plan);
}

bool CDetachedLauncher::StartRun(const std::string& runtime, const std::string& programFile) {
    SStartPlan plan;
    plan.runFile = lib::ToOsName(programFile);
    plan.runFolder = plan.runFile.substr(0, plan.runFile.rfind('/'));
    plan.texts = {lib::ToOsName(runtime), plan.runFile};
    return Launch(plan);
}

}  // namespace ide
