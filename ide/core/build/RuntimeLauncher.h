// Starting the runtime (or a stand-alone program) from the IDE: a process with an argument
// vector, never through a shell, detached so that it outlives the command, is not watched and
// leaves no zombie behind. Commands reach it through an interface so tests can record the calls.
#pragma once

#include <string>
#include <vector>

namespace ide {

class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    // Starts program (a code-page path) with the arguments; false when it could not be started.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The launcher of the running IDE: starts the program in a session of its own, adopted by the
// system at once; true when its executable was started (exec succeeded).
class CDetachedLauncher : public IProgramLauncher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace ide
