// The program file of one Run or Debug: "prog.vmexe" in a folder of its own, made exclusively
// inside the IDE's private temporary folder, so that runs started at the same moment (from two
// windows of one user) never share a file. Whoever watches the run's runtime removes it once the
// runtime has read it or has ended.
#pragma once

#include <string>

namespace ide {

// The written file's path, or (path empty) where it could not be written and why.
struct SRunProgramFile {
    std::string path;
    std::string problem;  // "<folder> <reason>", several separated by "; "
};

SRunProgramFile WriteRunProgramFile(const std::string& programText);

// Removes a file that WriteRunProgramFile wrote, with its folder; nothing for an empty path.
void RemoveRunProgramFile(const std::string& path);

}  // namespace ide
