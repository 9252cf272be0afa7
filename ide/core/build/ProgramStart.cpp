// Writing and starting compiled programs for Run and Export.
#include "ide/core/build/ProgramStart.h"

#include "compiler/Diagnostics.h"
#include "ide/core/build/StandAloneBuilder.h"
#include "lib/AtomicFile.h"
#include "lib/Paths.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

namespace ide {

namespace {

constexpr char kProgramFileName[] = "prog.vmexe";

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
    return !path.empty() && lib::WriteWholeFile(path, programText) ? path : std::string();
}

basic::SCompilerMessage StartProgram(const std::string& programText, const std::string& runtime,
                                     IProgramLauncher& launcher) {
    const std::string path = WriteProgramFile(programText);
    if (path.empty()) return CannotWriteProgramFileRecord();
    return Started(launcher, runtime, {path}, "Program started");
}

basic::SCompilerMessage ExportProgram(const SCompiledProgram& compiled, const std::string& target,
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
