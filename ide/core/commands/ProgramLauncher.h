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
    // Starts the runtime on a program file written for this run alone, the only file in a folder
    // of its own: once the runtime has read the file, or has ended, the file and its folder are
    // removed. False when the runtime could not be started (the file is then left to the caller).
    virtual bool StartRun(const std::string& runtime, const std::string& programFile) = 0;
};

}  // namespace ide
