// What Run and Export do once the program has compiled: write the program where the runtime
// reads it, start it, and say what happened as a record for the Status tab. Every step is
// checked; a failure gives an Error record and nothing is started.
#pragma once

#include "compiler/CompilerRecords.h"
#include "ide/core/build/CompileRoad.h"
#include "ide/core/commands/ProgramLauncher.h"

#include <string>

namespace ide {

// The Error records of the two steps after a compile that can fail.
basic::SCompilerMessage CannotWriteProgramFileRecord();
basic::SCompilerMessage CannotStartVumoRecord();

// The program file every Run and Debug rewrites: "prog.vmexe" in this user's private temporary
// folder; empty when there is no safe temporary folder.
std::string ProgramFilePath();

// Writes the program text to the program file, as a file made anew; its path, or empty when it
// could not be written.
std::string WriteProgramFile(const std::string& programText);

// Run: the program file written and the runtime started with its path as the only argument.
// "Program started", or "Cannot write program file" / "Cannot start Vumo".
basic::SCompilerMessage StartProgram(const std::string& programText, const std::string& runtime,
                                     IProgramLauncher& launcher);

// Export to the chosen target: a ".vmexe" target gets the program text and is started with the
// runtime ("VMEXE file generated and started"); any other becomes a stand-alone program that is
// started on its own ("EXE file generated and started", or "Cannot create EXE file"). A start
// that fails gives "Cannot start Vumo", a write that fails "Cannot write program file".
basic::SCompilerMessage ExportProgram(const basic::SCompiledProgram& compiled, const std::string& target,
                                      const std::string& runtime, IProgramLauncher& launcher);

}  // namespace ide
