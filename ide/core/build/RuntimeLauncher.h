// Starting the runtime (or a stand-alone program) from the IDE: a process with an argument
// vector, never through a shell, detached so that it outlives the command (and the IDE) and
// leaves no zombie behind. A run's program file is removed once the runtime has read it or ended.
#pragma once

#include "ide/core/commands/ProgramLauncher.h"

#include <string>
#include <vector>

namespace ide {

// The launcher of the running IDE: starts the program in a session of its own, adopted by the
// system at once; true when its executable was started (exec succeeded).
class CDetachedLauncher : public IProgramLauncher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
    bool StartRun(const std::string& runtime, const std::string& programFile) override;
};

}  // namespace ide
