// Writing and starting compiled programs for Run and Export.
#include "ide/core/build/ProgramStart.h"

#include "compiler/Diagnostics.h"
#include "ide/core/build/StandAloneBuilder.h"
#include "lib/AtomicFile.h"
#include "lib/OsNames.h"
#include "lib/Paths.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace ide {

namespace {

constexpr char kProgramFileName[] = "prog.vmexe";
constexpr mode_t kProgramFileMode = 0600;  // only this user's runtime reads it

basic::SCompilerMessage Success(const std::string& text) {
    return basic::MakeStatusRecord(basic::Success, text, "Success", {});
}

basic::SCompilerMessage Failure(const std::string& text) {
    return basic::MakeStatusRecord(basic::Error, text, "Error", {});
}

basic::SCompilerMessage Started(IProgramLauncher& launcher, const std::string& program,
                                const std::vector<std::string>& arguments, const std::string& successText) {
    return launcher.Start(program, arguments) ? Success(successText) : CannotStartVumoRecord();
}

// Writes the bytes as a new file at path: whatever stands there (the last program, or a link or a
// pipe someone put there) is removed, never followed or opened, and the file is created
// exclusively, so only a file made here is ever written.
bool WriteNewFile(const std::string& path, const std::string& bytes) {
    const std::string osName = lib::ToOsName(path);
    if (unlink(osName.c_str()) != 0 && errno != ENOENT) return false;
    const int fd = open(osName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kProgramFileMode);
    if (fd < 0) return false;
    const bool written = lib::WriteAll(fd, bytes);
    return close(fd) == 0 && written;
}

}  // namespace

basic::SCompilerMessage CannotWriteProgramFileRecord() {
    return Failure("Cannot write program file");
}

basic::SCompilerMessage CannotStartVumoRecord() {
    return Failure("Cannot start Vumo");
}

std::string ProgramFilePath() {
    const std::string folder = lib::GetTempFolder();
    return folder.empty() ? std::string() : folder + "/" + kProgramFileName;
}

std::string WriteProgramFile(const std::string& programText) {
    const std::string path = ProgramFilePath();
    return !path.empty() && WriteNewFile(path, programText) ? path : std::string();
}

basic::SCompilerMessage StartProgram(const std::string& programText, const std::string& runtime,
                                     IProgramLauncher& launcher) {
    const std::string path = WriteProgramFile(programText);
    if (path.empty()) return CannotWriteProgramFileRecord();
    return Started(launcher, runtime, {path}, "Program started");
}

basic::SCompilerMessage ExportProgram(const basic::SCompiledProgram& compiled, const std::string& target,
                                      const std::string& runtime, IProgramLauncher& launcher) {
    if (IsProgramFileTarget(target)) {
        if (!lib::ReplaceFileContents(target, compiled.programText)) return CannotWriteProgramFileRecord();
        return Started(launcher, runtime, {target}, "VMEXE file generated and started");
    }
    if (!BuildStandAloneProgram(runtime, target, lib::JoinLines(compiled.output), compiled.programName,
                                compiled.iconPath))
        return Failure("Cannot create EXE file");
    return Started(launcher, target, {}, "EXE file generated and started");
}

}  // namespace ide
