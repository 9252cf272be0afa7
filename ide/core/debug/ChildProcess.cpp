// The debugged runtime as a child process: posix_spawn with an argument vector, a non-blocking
// waitpid to learn whether it still runs, SIGKILL and a blocking waitpid to end it.
#include "ide/core/debug/ChildProcess.h"

#include "lib/OsNames.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace ide {

CChildProcess::~CChildProcess() {
    Kill();
}

bool CChildProcess::Start(const std::vector<std::string>& arguments) {
    Kill();
    if (arguments.empty()) return false;
    // Arguments are code-page text, like every name inside the system; the system wants its own.
    std::vector<std::string> texts;
    for (const std::string& argument : arguments) texts.push_back(lib::ToOsName(argument));
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t started = 0;
    if (posix_spawn(&started, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    pid = started;
    return true;
}

bool CChildProcess::IsAlive() {
    if (pid == 0) return false;
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return true;
    // Ended and reaped now, or no longer our child at all: either way the pid is not ours.
    pid = 0;
    return false;
}

void CChildProcess::Kill() {
    if (pid == 0) return;
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = 0;
}

}  // namespace ide
