// What the IDE knows of a stopped debugged program: the runtime's stop and crash reports read
// into file, line, function and the variable lines, locals and globals apart.
#pragma once

#include "compiler/CompilerRecords.h"

#include <deque>
#include <string>

namespace ide {

struct SBreakState {
    std::string error;                // the error line of a crash; empty for a stop
    basic::SLocation location;        // file and line; the column stays 0
    std::string function;             // empty in the main program
    std::deque<std::string> globals;  // "name = value" of variables whose name begins with "$"
    std::deque<std::string> locals;   // every other variable line
};

// The text of a stop report: "File: ", "Line: ", "Function: " and "Variable: " lines. With fewer
// than three lines only the empty state comes back. Never throws on odd text: a line's prefix is
// skipped only when the line is at least that long, and a line number that is not wholly
// decimal is 0.
SBreakState ParseStopText(const std::string& text);

// The text of a crash report: the error line, then the text of a stop report.
SBreakState ParseCrashText(const std::string& text);

}  // namespace ide
