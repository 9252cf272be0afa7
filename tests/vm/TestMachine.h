// Test fixtures for the machine: a built-in that records its arguments, a machine that
// records directives and main-program steps, and a debugger that follows a script.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vm/Debugger.h"
#include "vm/VirtualMachine.h"

namespace vm::test {

// A built-in that takes argumentCount values off the stack, records them (first
// argument first, each a handle sharing the caller's storage) and leaves null, or what
// `result` gives. `action` runs inside the call, with the frames as they stand then and
// their locals views brought up to date, as a built-in that reads them does.
class CRecordingFunction : public IFunction {
public:
    CRecordingFunction(std::string name, int argumentCount);

    std::string GetName() const override { return name; }
    bool Execute(CVirtualMachine* machine, ValueStack* stack, CallFrameStack* frames) override;
    bool IsInternal() const override { return true; }
    bool IsEmpty() const override { return false; }

    // The arguments of every call as texts, one call per line: "a, b".
    std::vector<std::string> Texts() const;

    std::vector<std::vector<CValue>> calls;
    std::function<void(CallFrameStack&)> action;
    std::function<void(ValueStack*)> result;

private:
    std::string name;
    int argumentCount;
};

class CTestMachine : public CVirtualMachine {
public:
    CTestMachine();

    void OnDirective(const std::string& name, const std::string& value) override;
    void OnMainStep() override { ++mainSteps; }

    // Loads the lines joined by LF; fails the test when loading fails.
    void Load(const std::vector<std::string>& lines);
    // Loads and runs; returns Run's result.
    bool LoadAndRun(const std::vector<std::string>& lines);
    // The texts recorded by `Out` (one argument per call).
    std::vector<std::string> Output() const;

    std::shared_ptr<CRecordingFunction> out;  // "Out", one argument
    std::vector<std::string> directives;      // "name=value"
    int mainSteps = 0;
};

// A debugger that records each stop as "function:line" and answers from a script
// (Continue once the script is used up), and records each error.
class CScriptedDebugger : public IDebugger {
public:
    explicit CScriptedDebugger(std::vector<DebugMode> answers = {}) : answers(std::move(answers)) {}

    int OnBreak(CallFrameStack* frames) override;
    void OnError(CallFrameStack* frames, const std::string& message) override;

    void AddBreakpoint(const std::string& file, std::uint64_t line);

    std::vector<DebugMode> answers;
    std::vector<std::string> stops;
    std::vector<std::string> errors;  // "message @ function:line"
    std::vector<std::size_t> errorFrameCounts;
};

std::string FrameText(const SCallFrame& frame);

}  // namespace vm::test
