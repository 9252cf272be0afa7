// One run of the runtime machine on the recording platform, for runtime tests: load a program,
// start it or run its main part, and read what it left in its global variables.
#pragma once

#include "runtime/Vumo.h"
#include "tests/runtime/FakePlatform.h"
#include "vm/Debugger.h"

#include <memory>
#include <string>
#include <vector>

namespace pimlib {

// A debugger that never stops and keeps the run-time errors reported to it.
class CErrorRecorder : public vm::IDebugger {
public:
    int OnBreak(vm::CallFrameStack*) override { return static_cast<int>(vm::DebugMode::Continue); }
    void OnError(vm::CallFrameStack*, const std::string& message) override { errors.push_back(message); }
    std::vector<std::string> errors;
};

struct SRuntimeRun {
    std::shared_ptr<CFakePlatform> platform = std::make_shared<CFakePlatform>();
    std::unique_ptr<CVumo> machine = std::make_unique<CVumo>(platform);

    // Loads AssemblyProgram text, lines separated by LF.
    bool Load(const std::string& assembly) { return machine->LoadProgramFromString(assembly); }
    // Puts a CErrorRecorder in the machine's debugger's place and returns it.
    std::shared_ptr<CErrorRecorder> RecordErrors() {
        auto recorder = std::make_shared<CErrorRecorder>();
        machine->SetDebugger(recorder);
        return recorder;
    }
    vm::CValue& Global(const std::string& name) { return machine->GetGlobals()[name]; }
};

// A value as a test table writes it: null, a number by lib::FormatNumber, a text in double
// quotes.
std::string Describe(const vm::CValue& value);

// The instruction that pushes the literal: "push" for numbers, null and the empty text,
// "pushdata" for other texts, so that a text may hold any byte (line ends too).
std::string PushArgument(const std::string& literal);

// Compiles the BASIC line "$result = " + expression, runs it on a fresh machine and describes
// $result; "failed" when the run failed.
std::string Evaluate(const std::string& expression);

// Calls the built-in once on a fresh machine with the arguments, each a literal as "push"
// reads it (a number, a text in double quotes, null), and describes the result; "failed" when
// the call failed.
std::string CallBuiltin(const std::string& name, const std::vector<std::string>& arguments);

}  // namespace pimlib
