// One whole compile of a program, as every caller runs it (the IDE's commands and typing aids,
// the benchmark runner, the tests): the IDE's compiler in the chosen mode, labels counted from
// the start, the link check after the last line, and the header lines in front of the program
// text. The one place that knows the order of these steps.
#pragma once

#include "compiler/Compiler.h"
#include "compiler/CompilerRecords.h"

#include <deque>
#include <string>

namespace basic {

struct SCompiledProgram {
    // The main source file that was compiled, as the caller named it.
    std::string sourcePath;
    // True when the lines compiled and, but in Scan mode, passed the link check.
    bool ok = false;
    // The record to show: the compiler's first error or its success record.
    SCompilerMessage result;
    // The compiled lines; in Build and Debug mode the code-page line stands first. The program-name
    // and icon lines are not among them (a stand-alone program carries those as resources).
    // Empty after a failure.
    std::deque<std::string> output;
    // The text of a program file: the program-name and icon lines, then the output, joined with
    // CR LF. What the runtime loads; empty in Scan and Check mode and after a failure.
    std::string programText;
    // The PROGRAM name, else the main file's base name; and the ICON file found, else empty.
    std::string programName;
    std::string iconPath;
    // The built-in and defined functions, also after a failure: what the call tips show.
    FunctionTable functions;
};

// Compiles the lines (code-page text) of the source file at path in the mode. Scan mode stops
// after the last line, with no link check.
SCompiledProgram CompileProgram(const std::string& path, std::deque<std::string> lines, CompilerMode mode);

}  // namespace basic
