// A program the IDE starts and keeps watching: the debugged runtime. Its pid is kept until the
// child has ended and been reaped, and never signalled after that, so a recycled pid is safe.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace ide {

class CChildProcess {
public:
    CChildProcess() = default;
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;
    // Kills and reaps a child that still runs.
    ~CChildProcess();

    // Starts arguments[0] with these arguments (no shell, no search of PATH), after killing a
    // child this object still holds. False when nothing could be started.
    bool Start(const std::vector<std::string>& arguments);

    // Whether the child still runs; a child that has ended is reaped here and forgotten.
    bool IsAlive();

    // Ends the child at once (SIGKILL) and reaps it; nothing when there is none.
    void Kill();

    // The child's pid, or 0 when there is none (never started, or reaped).
    pid_t Pid() const { return pid; }

private:
    pid_t pid = 0;
};

}  // namespace ide
