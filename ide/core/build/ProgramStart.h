// What Run and Export do once the program has compiled: write the program where the runtime
// reads it, start it, and say what happened as a record for the Status tab. Every step is
// checked; a failure gives an Error record and nothing is started.
#pragma once

#include "compiler/CompilerRecords.h"
#include "ide/core/build/CompileRoad.h"
#include "ide/core/commands/ProgramLauncher.h"

#include <string>

namespace ide {

// The Error records of the two steps after a compile that can fail. The first says where and why
// when it is known ("Cannot write program file: <folder> <reason>").
basic::SCompilerMessage CannotWriteProgramFileRecord(const std::string& why);
basic::SCompilerMessage CannotStartVumoRecord();

// Run: the program written to a program file of this run's own and the runtime started with its
// path as the only argument; the file goes once the runtime has read it or has ended. "Program
// started", or "Cannot write program file: ..." / "Cannot start Vumo" (nothing is left behind).
basic::SCompilerMessage StartProgram(const std::string& programText, const std::string& runtime,
                                     IProgramLauncher& launcher);

// Export to the chosen target: a ".vmexe" target gets the program text and is started with the
// runtime ("VMEXE file generated and started"); any other becomes a stand-alone program that is
// started on its own ("Stand-alone program generated and started", or "Cannot create stand-alone
// program"). A start that fails gives "Cannot start Vumo", a write that fails "Cannot write
// program file". The program's own source file is never written over.
basic::SCompilerMessage ExportProgram(const basic::SCompiledProgram& compiled, const std::string& target,
                                      const std::string& runtime, IProgramLauncher& launcher);

}  // namespace ide
