// Starting a program (the runtime, an exported program) from a command: the build, debug and share
// flows start programs only through this interface, so tests can record the calls.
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

}  // namespace ide
