// Run-time errors told on the runtime's error output: where (the function, and the source file
// and line when the program carries debug lines) and why a run, or one event call, ended. A
// program compiled without debug lines (Run) knows only the function.
#pragma once

#include "vm/CallFrame.h"
#include "vm/Debugger.h"

#include <string>

namespace pimlib {

// "Brambly: run-time error in <function> (<file>, line <n>): <message>." in UTF-8, for the
// innermost frame that knows its file or line, else the top one; the main program is "the main
// program", and what the frame does not know is left out.
std::string RunTimeErrorLine(const vm::CallFrameStack& frames, const std::string& message);

// Writes the error's line on the error output. A line already written in this run is not
// written again: a handler that fails at every timer tick says so once.
void ReportRunTimeError(const vm::CallFrameStack& frames, const std::string& message);

// The debugger of a program that no one debugs: never stops, and reports each run-time error.
class CErrorReportingDebugger : public vm::IDebugger {
public:
    int OnBreak(vm::CallFrameStack*) override { return static_cast<int>(vm::DebugMode::Continue); }
    void OnError(vm::CallFrameStack* frames, const std::string& message) override {
        ReportRunTimeError(*frames, message);
    }
};

}  // namespace pimlib
