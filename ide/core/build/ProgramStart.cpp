// Writing and starting compiled programs for Run and Export.
#include "ide/core/build/ProgramStart.h"

#include "compiler/Diagnostics.h"
#include "ide/core/build/RunProgramFile.h"
#include "ide/core/build/StandAloneBuilder.h"
#include "lib/AtomicFile.h"
#include "lib/Text.h"

namespace ide {

namespace {

constexpr char kCannotWriteProgramFile[] = "Cannot write program file";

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

basic::SCompilerMessage CannotWriteProgramFileRecord(const std::string& why) {
    return Failure(why.empty() ? kCannotWriteProgramFile : std::string(kCannotWriteProgramFile) + ": " + why);
}

basic::SCompilerMessage CannotStartVumoRecord() {
    return Failure("Cannot start Vumo");
}

basic::SCompilerMessage StartProgram(const std::string& programText, const std::string& runtime,
                                     IProgramLauncher& launcher) {
    const SRunProgramFile file = WriteRunProgramFile(programText);
    if (file.path.empty()) return CannotWriteProgramFileRecord(file.problem);
    if (launcher.StartRun(runtime, file.path)) return Success("Program started");
    RemoveRunProgramFile(file.path);
    return CannotStartVumoRecord();
}

basic::SCompilerMessage ExportProgram(const basic::SCompiledProgram& compiled, const std::string& target,
                                      const std::string& runtime, IProgramLauncher& launcher) {
    if (IsProgramFileTarget(target)) {
        if (!lib::ReplaceFileContents(target, compiled.programText)) return CannotWriteProgramFileRecord({});
        return Started(launcher, runtime, {target}, "VMEXE file generated and started");
    }
    if (!BuildStandAloneProgram(runtime, target, lib::JoinLines(compiled.output), compiled.programName,
                                compiled.iconPath))
        return Failure("Cannot create EXE file");
    return Started(launcher, target, {}, "EXE file generated and started");
}

}  // namespace ide
