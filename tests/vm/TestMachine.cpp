// Test fixtures for the machine: recording built-in, recording machine, scripted debugger.
#include "TestMachine.h"

#include <gtest/gtest.h>

#include "vm/LocalSlots.h"

namespace vm::test {

CRecordingFunction::CRecordingFunction(std::string name, int argumentCount)
    : name(std::move(name)), argumentCount(argumentCount) {}

// Arguments come off the stack top first, so the vector is filled from its last index down and
// index 0 ends up holding the first argument. Any exception, whether from popping, `action` or
// `result`, becomes a false return.
bool CRecordingFunction::Execute(CVirtualMachine*, ValueStack* stack, CallFrameStack* frames) {
    try {
        std::vector<CValue> arguments(argumentCount);
        // Example: with argumentCount 2 and stack [a, b], i=1 takes b and i=0 takes a, so the
        // recorded call is {a, b}.
        for (int i = argumentCount - 1; i >= 0; --i) arguments[i] = PopValue(stack);
        calls.push_back(std::move(arguments));
        if (action) {
            // The locals views are refreshed before `action` runs, so the callback reads the
            // frames as a built-in that inspects locals would see them.
            UpdateLocalViews(*frames);
            action(*frames);
        }
        // Without `result`, a default value is pushed, so every call leaves exactly one return
        // value where its arguments were.
        if (result)
            result(stack);
        else
            stack->emplace_back();
        return true;
    } catch (...) {
        return false;
    }
}

std::vector<std::string> CRecordingFunction::Texts() const {
    std::vector<std::string> texts;
    for (const auto& call : calls) {
        std::string text;
        // The separator goes only between arguments: a call with 1 and "x" gives "1, x", and a
        // call with no arguments gives an empty text.
        for (const CValue& argument : call) text += (text.empty() ? "" : ", ") + argument.ToString();
        texts.push_back(text);
    }
    return texts;
}

// `Out` takes one argument, so each call of it adds one entry to Output().
CTestMachine::CTestMachine() : out(std::make_shared<CRecordingFunction>("Out", 1)) {
    TakeMainSteps();
    AddFunction(out);
}

void CTestMachine::OnDirective(const std::string& name, const std::string& value) {
    directives.push_back(name + "=" + value);
}

void CTestMachine::Load(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    ASSERT_TRUE(LoadProgramFromString(text));
}

bool CTestMachine::LoadAndRun(const std::vector<std::string>& lines) {
    Load(lines);
    return Run();
}

std::vector<std::string> CTestMachine::Output() const {
    return out->Texts();
}

std::string FrameText(const SCallFrame& frame) {
    return (frame.function.empty() ? "main" : std::string(frame.function)) + ":" + std::to_string(frame.line);
}

int CScriptedDebugger::OnBreak(CallFrameStack* frames) {
    stops.push_back(FrameText(frames->back()));
    // After the script is used up, every further stop answers Continue and the run keeps going.
    if (answers.empty()) return static_cast<int>(DebugMode::Continue);
    const DebugMode answer = answers.front();
    answers.erase(answers.begin());
    return static_cast<int>(answer);
}

void CScriptedDebugger::OnError(CallFrameStack* frames, const std::string& message) {
    errors.push_back(message + " @ " + FrameText(frames->back()));
    // The frame count is kept beside the message so a test can check how deep the calls were when
    // the error came.
    errorFrameCounts.push_back(frames->size());
}

void CScriptedDebugger::AddBreakpoint(const std::string& file, std::uint64_t line) {
    std::lock_guard<std::mutex> guard(lock);
    breakpoints.insert(SBreakpoint{file, line});
}

}  // namespace vm::test
