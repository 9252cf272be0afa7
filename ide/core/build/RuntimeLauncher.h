// Starting the runtime (or a stand-alone program) from the IDE: a process with an argument
// vector, never through a shell, detached so that it outlives the command, is not watched and
// leaves no zombie behind.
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
};

}  // namespace ide
