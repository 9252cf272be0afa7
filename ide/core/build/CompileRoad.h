// The compile road shared by every IDE command that compiles the program in the active editor
// (Compile, Run, Export, Debug, Share): read the main source file, turn its UTF-8 into the
// code-page text the compiler reads, run a fresh compiler in the command's mode with its link
// check, and hand back everything the command needs afterwards. Qt-free; no exception for bad
// input: a file that cannot be read or is not UTF-8 gives the "Cannot read program" record.
#pragma once

#include "compiler/Compiler.h"
#include "compiler/CompilerRecords.h"

#include <deque>
#include <string>

namespace ide {

// The status-bar texts of the commands while they compile, run and export.
inline constexpr char kCompilingText[] = "Compiling...";
inline constexpr char kRunningText[] = "Running...";
inline constexpr char kGeneratingExeText[] = "Generating executable file...";

struct SCompiledProgram {
    // The main source file that was compiled (code-page text).
    std::string sourcePath;
    // True when the file was read, compiled and passed the link check.
    bool ok = false;
    // The record to show: the compiler's first error, its success record, or "Cannot read program".
    basic::SCompilerMessage result;
    // The compiled lines; in Build and Debug mode the code-page line stands first. The program-name
    // and icon lines are not among them (a stand-alone program carries those as resources).
    std::deque<std::string> output;
    // The text of a program file: the program-name and icon lines, then the output, joined with
    // CR LF. What Run, Debug and Share hand to the runtime; empty in Check mode and on failure.
    std::string programText;
    // The PROGRAM name, else the main file's base name; and the ICON file found, else empty.
    std::string programName;
    std::string iconPath;
};

// Compiles the main source file at path (code-page text) in the mode. A UTF-8 byte-order mark at
// the start of the file is dropped; characters the code page lacks become "?".
SCompiledProgram CompileProgramFile(const std::string& path, basic::CompilerMode mode);

// Why the editor does not open the file at path (as the file system names it) as a program's
// source: it is not a regular file (a pipe would hold the open for ever, a device like /dev/zero
// never ends), or larger than the compiler reads. Empty when it may be opened or nothing is there.
std::string SourceFileRefusal(const std::string& path);

// Its refusal of a file larger than the compiler reads.
std::string SourceTooLargeRefusal();

// The Error record shown when the main source file cannot be read.
basic::SCompilerMessage CannotReadProgramRecord();

}  // namespace ide
