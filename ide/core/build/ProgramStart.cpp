// Writing and starting compiled programs for Run and Export.
#include "ide/core/build/ProgramStart.h"

#include "compiler/Diagnostics.h"
#include "ide/core/build/RunProgramFile.h"
#include "ide/core/build/StandAloneBuilder.h"
#include "lib/AtomicFile.h"
#include "lib/OsNames.h"
#include "lib/Text.h"

#include <filesystem>
#include <system_error>

namespace ide {

namespace {

// Used alone when the reason is unknown, and otherwise as the prefix of "Cannot write program
// file: <why>".
constexpr char kCannotWriteProgramFile[] = "Cannot write program file";
constexpr char kCannotCreateStandAlone[] = "Cannot create stand-alone program";

basic::SCompilerMessage Success(const std::string& text) {
    return basic::MakeStatusRecord(basic::Success, text, "Success", {});
}

basic::SCompilerMessage Failure(const std::string& text) {
    return basic::MakeStatusRecord(basic::Error, text, "Error", {});
}

// Shared by both export branches: a start that fails gives "Cannot start Vumo", but the target
// already written stays where it is.
basic::SCompilerMessage Started(IProgramLauncher& launcher, const std::string& program,
                                const std::vector<std::string>& arguments, const std::string& successText) {
    return launcher.Start(program, arguments) ? Success(successText) : CannotStartVumoRecord();
}

// Whether the chosen target is the program's own source file, which an export would replace (a
// source without an extension is proposed its own name).
bool IsOwnSource(const std::string& target, const basic::SCompiledProgram& compiled) {
    // The error_code overload returns false instead of throwing when either path is missing, so a
    // new target name is never taken for the source.
    std::error_code error;
    return std::filesystem::equivalent(lib::ToOsName(target), lib::ToOsName(compiled.sourcePath), error);
}

}  // namespace

basic::SCompilerMessage CannotWriteProgramFileRecord(const std::string& why) {
    // An empty why gives the bare text; "/tmp/x cannot be written" gives "Cannot write program
    // file: /tmp/x cannot be written".
    return Failure(why.empty() ? kCannotWriteProgramFile : std::string(kCannotWriteProgramFile) + ": " + why);
}

basic::SCompilerMessage CannotStartVumoRecord() {
    return Failure("Cannot start Vumo");
}

basic::SCompilerMessage StartProgram(const std::string& programText, const std::string& runtime,
                                     IProgramLauncher& launcher) {
    const SRunProgramFile file = WriteRunProgramFile(programText);
    // An empty path means nothing was written, and the problem says where and why.
    if (file.path.empty()) return CannotWriteProgramFileRecord(file.problem);
    if (launcher.StartRun(runtime, file.path)) return Success("Program started");
    // A failed start may leave no keeper behind to remove the file, so it and its folder are
    // removed here as well.
    RemoveRunProgramFile(file.path);
    return CannotStartVumoRecord();
}

basic::SCompilerMessage ExportProgram(const basic::SCompiledProgram& compiled, const std::string& target,
                                      const std::string& runtime, IProgramLauncher& launcher) {
    // Built once, because both branches refuse the source with the same words behind their own
    // prefix.
    const std::string ownSource = target + " is the program's own source file";
    // Only a "vmexe" extension, in any letter case, takes this branch; every other name becomes a
    // stand-alone program.
    if (IsProgramFileTarget(target)) {
        if (IsOwnSource(target, compiled)) return CannotWriteProgramFileRecord(ownSource);
        // A failed replace has no reason to give, so the bare record is returned.
        if (!lib::ReplaceFileContents(target, compiled.programText)) return CannotWriteProgramFileRecord({});
        return Started(launcher, runtime, {target}, "VMEXE file generated and started");
    }
    if (IsOwnSource(target, compiled)) return Failure(std::string(kCannotCreateStandAlone) + ": " + ownSource);
    // The stand-alone copy carries the compiled output joined into lines, not the programText
    // written to a ".vmexe" file.
    if (!BuildStandAloneProgram(runtime, target, lib::JoinLines(compiled.output), compiled.programName,
                                compiled.iconPath))
        return Failure(kCannotCreateStandAlone);
    // The built file is itself the program, so it is started with no arguments.
    return Started(launcher, target, {}, "Stand-alone program generated and started");
}

}  // namespace ide
