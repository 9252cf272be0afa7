// The compile road shared by every IDE command that compiles the program in the active editor
// (Compile, Run, Export, Debug, Share): save first, read the main source file, turn its UTF-8 into
// the code-page text the compiler reads, run a fresh compiler in the command's mode with its link
// check, and hand back everything the command needs afterwards. Qt-free; no exception for bad
// input: a file that cannot be read or is not UTF-8 gives the "Cannot read program" record.
#pragma once

#include "compiler/CompiledProgram.h"
#include "compiler/CompilerRecords.h"
#include "ide/core/commands/CommandRoad.h"
#include "ide/core/commands/CommandWindow.h"
#include "lib/WholeFile.h"

#include <optional>
#include <string>

namespace ide {

// The status-bar texts of the commands while they compile, run and export.
inline constexpr char kCompilingText[] = "Compiling...";
inline constexpr char kRunningText[] = "Running...";
inline constexpr char kGeneratingExeText[] = "Generating executable file...";

// Compiles the main source file at path (code-page text) in the mode. A UTF-8 byte-order mark at
// the start of the file is dropped; characters the code page lacks become "?".
basic::SCompiledProgram CompileProgramFile(const std::string& path, basic::CompilerMode mode);

// Why the editor does not take in a source file, from the outcome of reading it: it is not a
// regular file (a pipe would hold the open for ever, a device like /dev/zero never ends), or
// larger than the compiler reads ("It is not a regular file."). Empty when it was read or is
// missing, which the caller words itself.
std::string SourceFileRefusal(lib::ReadOutcome outcome);

// The Error record shown when the main source file cannot be read.
basic::SCompilerMessage CannotReadProgramRecord();

// Saves, starts the busy text "Compiling..." in busy (it stays for the rest of the caller's
// command) and compiles the active program in mode. Nothing when there is nothing to compile,
// and nothing after showing the error page when it fails.
std::optional<basic::SCompiledProgram> CompileActiveProgram(ICommandWindow& window, basic::CompilerMode mode,
                                                            std::optional<CBusyScope>& busy);

}  // namespace ide
