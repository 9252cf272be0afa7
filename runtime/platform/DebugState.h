// The texts of the debug channel on the runtime's side: the state text of a stopped program
// (file, line, function and every variable of the top call frame) and the reading of the IDE's
// breakpoint list.
#pragma once

#include "vm/CallFrame.h"
#include "vm/Debugger.h"

#include <set>
#include <string>

namespace pimlib {

// "null", a number's text, or a text in double quotes: at most 20 bytes and "...", control
// bytes shown as "?", double quotes doubled.
std::string DebugValueText(const vm::CValue& value);

// "File: ", "Line: ", "Function: " and one "Variable: path = value" line per variable, member
// and item with a value (locals, then globals without the compiler's hidden "$@" data), joined
// with CR LF. Looking never creates a value's member or item map. What is shown is capped in
// depth below each variable, in lines per variable and in all, and in path length; the line
// "Variable: path ..." marks a place where more exists than is shown.
std::string DebugStateText(const vm::SCallFrame& frame);

// One breakpoint per line "(" line ")" file; the line number is 0 unless it is wholly decimal,
// and a line without parentheses is taken whole as the file.
std::set<vm::SBreakpoint> ParseBreakpointList(const std::string& text);

}  // namespace pimlib
