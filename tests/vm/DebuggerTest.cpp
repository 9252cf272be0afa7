// The debugger hook as the interpreter consults it: breakpoints, break requests (also
// from another thread), the step modes across calls and function ends, and Stop.
#include "vm/Debugger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "TestMachine.h"

namespace vm::test {
namespace {

using Texts = std::vector<std::string>;

// Main lines 1-4 with a call of f on line 2 and of the built-in Out on line 3;
// f's header is line 10 and its body lines 11 and 12.
const std::vector<std::string> kProgram = {
    "debug_file a.bas", "debug_line 1",     "push 1",   "popvar x",      "debug_line 2", "call f",   "pop",
    "debug_line 3",     "push 2",           "call Out", "pop",           "debug_line 4", "null",     "function f",
    "debug_line 10",    "debug_file a.bas", "null",     "debug_line 11", "push 5",       "popvar y", "debug_line 12",
    "push 6",           "popvar y",         "pushref f"};

// One scenario: the breakpoints to set, the debugger's answers given in order at successive stops,
// and the expected stops written as function:line.
struct SStepCase {
    const char* name;
    std::vector<SBreakpoint> breakpoints;
    std::vector<DebugMode> answers;
    Texts stops;
};

TEST(DebuggerTest, BreakpointsAndSteps) {
    using enum DebugMode;
    const std::vector<SStepCase> cases = {
        {"breakpoint", {{"a.bas", 3}}, {}, {"main:3"}},
        {"breakpoint in callee", {{"a.bas", 11}}, {}, {"f:11"}},
        {"file differs in case", {{"A.bas", 3}}, {}, {}},
        {"line without statement", {{"a.bas", 5}}, {}, {}},
        {"step over a call", {{"a.bas", 1}}, {StepOver, StepOver, StepOver}, {"main:1", "main:2", "main:3", "main:4"}},
        {"step over stops in callee only at a breakpoint",
         {{"a.bas", 2}, {"a.bas", 12}},
         {StepOver, StepOver},
         {"main:2", "f:12", "main:2"}},
        {"step into and to the end of the callee",
         {{"a.bas", 2}},
         {StepInto, StepOver, StepOver, StepOver, StepOver, StepOver},
         {"main:2", "f:10", "f:11", "f:12", "main:2", "main:3", "main:4"}},
        {"step out", {{"a.bas", 11}}, {StepOut, StepOver}, {"f:11", "main:2", "main:3"}},
        {"step into a built-in steps over it", {{"a.bas", 3}}, {StepInto}, {"main:3", "main:4"}},
        {"unknown answer continues", {{"a.bas", 1}}, {static_cast<DebugMode>(42)}, {"main:1"}},
    };
    // Each case builds a fresh machine and debugger, so breakpoints and leftover answers never
    // carry over. Every case also expects Out to print 2, so stopping never changes the program's
    // output.
    for (const SStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTestMachine machine;
        auto debugger = std::make_shared<CScriptedDebugger>(c.answers);
        for (const SBreakpoint& breakpoint : c.breakpoints) debugger->AddBreakpoint(breakpoint.file, breakpoint.line);
        machine.SetDebugger(debugger);
        EXPECT_TRUE(machine.LoadAndRun(kProgram));
        EXPECT_EQ(debugger->stops, c.stops);
        EXPECT_EQ(machine.Output(), (Texts{"2"}));
    }
}

TEST(DebuggerTest, BreakpointInALoopStopsOnEveryPass) {
    CTestMachine machine;
    auto debugger = std::make_shared<CScriptedDebugger>();
    debugger->AddBreakpoint("a.bas", 2);
    machine.SetDebugger(debugger);
    EXPECT_TRUE(machine.LoadAndRun({"debug_file a.bas", "debug_line 1", "push 0", "popvar i", "label loop",
                                    "debug_line 2", "pushref i", "push 1", "plus", "popvar i", "debug_line 3",
                                    "pushref i", "push 3", "lt", "not", "if loop"}));
    EXPECT_EQ(debugger->stops, (Texts{"main:2", "main:2", "main:2"}));
}

TEST(DebuggerTest, StopEndsTheRunWithoutAnError) {
    for (std::uint64_t line : {2, 11}) {
        SCOPED_TRACE(line);
        CTestMachine machine;
        auto debugger = std::make_shared<CScriptedDebugger>(std::vector<DebugMode>{DebugMode::Stop});
        debugger->AddBreakpoint("a.bas", line);
        machine.SetDebugger(debugger);
        EXPECT_FALSE(machine.LoadAndRun(kProgram));
        EXPECT_TRUE(debugger->errors.empty());
        EXPECT_EQ(machine.GetLastError(), "");
        EXPECT_TRUE(machine.out->calls.empty());
    }
}

// plain has no debug_line, so StepInto at main:1 finds nowhere to stop inside it, and the next
// stop is main:2.
TEST(DebuggerTest, FunctionWithoutDebugLinesNeverStops) {
    CTestMachine machine;
    auto debugger = std::make_shared<CScriptedDebugger>(std::vector<DebugMode>{DebugMode::StepInto});
    debugger->AddBreakpoint("a.bas", 1);
    machine.SetDebugger(debugger);
    EXPECT_TRUE(machine.LoadAndRun({"debug_file a.bas", "debug_line 1", "call plain", "pop", "debug_line 2", "null",
                                    "function plain", "push 1", "popvar x", "pushref plain"}));
    EXPECT_EQ(debugger->stops, (Texts{"main:1", "main:2"}));
}

// The request set before the run is expected to be cleared by Run, so it causes no stop. Pause
// sets it again while plain runs, and that request is taken at main:1 once plain returns.
TEST(DebuggerTest, BreakRequestStopsAtTheNextCheckedInstruction) {
    CTestMachine machine;
    auto debugger = std::make_shared<CScriptedDebugger>();
    machine.SetDebugger(debugger);
    auto pause = std::make_shared<CRecordingFunction>("Pause", 0);
    pause->action = [&](CallFrameStack&) { debugger->breakRequested = true; };
    machine.AddFunction(pause);
    debugger->breakRequested = true;  // cleared by Run
    EXPECT_TRUE(
        machine.LoadAndRun({"debug_file a.bas", "debug_line 1", "call plain", "pop", "debug_line 2", "push 1", "pop",
                            "debug_line 3", "null", "function plain", "call Pause", "push 1", "pop", "pushref plain"}));
    EXPECT_EQ(debugger->stops, (Texts{"main:1"}));  // plain has no lines; main's next instruction stops
    // Taking the stop clears the request.
    EXPECT_FALSE(debugger->breakRequested);
}

// Without SetDebugger the machine still has a debugger whose break flag Pause can set. The run
// clears that flag and goes on to print 1.
TEST(DebuggerTest, NullDebuggerConsumesBreakRequests) {
    CTestMachine machine;
    auto pause = std::make_shared<CRecordingFunction>("Pause", 0);
    pause->action = [&](CallFrameStack&) { machine.GetDebugger().breakRequested = true; };
    machine.AddFunction(pause);
    EXPECT_TRUE(machine.LoadAndRun({"debug_line 1", "call Pause", "pop", "push 1", "call Out"}));
    EXPECT_FALSE(machine.GetDebugger().breakRequested);
    EXPECT_EQ(machine.Output(), (Texts{"1"}));
}

// A break ordered from another thread reaches a program that loops without end.
TEST(DebuggerTest, BreakFromAnotherThreadStopsARunningLoop) {
    // Tick empties its own call record each time so the endless loop does not grow it. It sets the
    // promise only on its first call, since a promise can be fulfilled only once.
    CTestMachine machine;
    auto debugger = std::make_shared<CScriptedDebugger>(std::vector<DebugMode>{DebugMode::Stop});
    machine.SetDebugger(debugger);
    std::promise<void> running;
    auto tick = std::make_shared<CRecordingFunction>("Tick", 0);
    tick->action = [&, first = true](CallFrameStack&) mutable {
        if (std::exchange(first, false)) running.set_value();
        tick->calls.clear();
    };
    machine.AddFunction(tick);
    // The other thread waits until Tick has run, so the loop is under way, and then stores the
    // request with release ordering. The interpreter's thread must see it, stop once and, on the
    // Stop answer, end the run with false.
    std::thread orderer([&] {
        running.get_future().wait();
        debugger->breakRequested.store(true, std::memory_order_release);
    });
    EXPECT_FALSE(machine.LoadAndRun(
        {"debug_file a.bas", "label loop", "debug_line 1", "call Tick", "pop", "debug_line 2", "goto loop"}));
    orderer.join();
    // There is exactly one stop, because Stop is the only answer and it ends the run.
    ASSERT_EQ(debugger->stops.size(), 1u);
    EXPECT_TRUE(debugger->errors.empty());
}

// Errors are reported as message @ function:line, where the line is the last debug_line executed,
// here 5.
TEST(DebuggerTest, ErrorIsReportedWithItsLine) {
    CTestMachine machine;
    auto debugger = std::make_shared<CScriptedDebugger>();
    machine.SetDebugger(debugger);
    EXPECT_FALSE(machine.LoadAndRun({"debug_file a.bas", "debug_line 5", "pop"}));
    EXPECT_EQ(debugger->errors, (Texts{"Stack underflow @ main:5"}));
}

}  // namespace
}  // namespace vm::test
