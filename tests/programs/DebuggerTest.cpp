// Debug-mode programs under a scripted debugger: breakpoints on main-program
// lines after a FUNCTION that opens a file or follows a USE must stop there,
// under the main file's name, and stepping follows the source lines.
#include "tests/programs/ProgramRunner.h"

#include "compiler/SourcePath.h"
#include "vm/Debugger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stops are compared against paths built from this folder and passed through NormalizeSourcePath,
// so a breakpoint and an expected stop name a file by the same string.
const std::string kDebugFolder = std::string(BRAMBLY_SOURCE_DIR) + "/tests/programs/debug";

// One stop as OnBreak saw it; the defaulted == lets EXPECT_EQ compare whole vectors of stops, and
// the tests expect an empty function name on main-program lines.
struct SStop {
    std::string file;
    int64_t line = 0;
    std::string function;
    bool operator==(const SStop&) const = default;
};

// Lets gtest print a stop as file:line in 'function' when a comparison fails.
std::ostream& operator<<(std::ostream& out, const SStop& stop) {
    return out << stop.file << ":" << stop.line << " in '" << stop.function << "'";
}

// Records every stop and answers with the next mode of its script
// (Continue once the script is used up).
class CScriptedDebugger : public vm::IDebugger {
public:
    explicit CScriptedDebugger(std::vector<vm::DebugMode> script) : m_script(std::move(script)) {}
    // Records the innermost frame (the back of the stack) and answers with the next script entry;
    // with script {StepInto, StepOver} the first stop gets StepInto, the second StepOver and every
    // later one Continue.
    int OnBreak(vm::CallFrameStack* frames) override {
        const vm::SCallFrame& frame = frames->back();
        stops.push_back({std::string(frame.file), frame.line, std::string(frame.function)});
        const vm::DebugMode mode = m_next < m_script.size() ? m_script[m_next++] : vm::DebugMode::Continue;
        return static_cast<int>(mode);
    }
    // Errors are only collected here; RunUnderDebugger expects the list to stay empty.
    void OnError(vm::CallFrameStack*, const std::string& message) override { errors.push_back(message); }

    std::vector<SStop> stops;
    std::vector<std::string> errors;

private:
    std::vector<vm::DebugMode> m_script;
    // Index of the next script entry to hand out; OnBreak only advances it while it is below the
    // script size.
    size_t m_next = 0;
};

struct SDebugRun {
    std::vector<SStop> stops;
    std::vector<std::string> printed;
};

// Compiles in Debug mode, arms the breakpoints, runs the program with every print captured, and
// returns the stops in the order the program hit them. A failed compile is only an EXPECT, so the
// run still goes ahead and reports its own failure.
SDebugRun RunUnderDebugger(const std::string& path, const std::vector<vm::SBreakpoint>& breakpoints,
                           std::vector<vm::DebugMode> script = {}) {
    const basic::SCompiledProgram compiled = programs::CompileSourceFile(path, basic::CompilerMode::Debug);
    EXPECT_TRUE(compiled.ok) << compiled.result.text;
    auto debugger = std::make_shared<CScriptedDebugger>(std::move(script));
    // Breakpoints must be set before RunProgram starts, or the first stops would be missed.
    debugger->breakpoints.insert(breakpoints.begin(), breakpoints.end());
    SDebugRun run;
    const programs::SRunOutcome outcome = programs::RunProgram(
        compiled.programText, [&](const std::string& text) { run.printed.push_back(text); }, debugger);
    EXPECT_TRUE(outcome.succeeded) << outcome.error;
    EXPECT_TRUE(debugger->errors.empty());
    run.stops = debugger->stops;
    return run;
}

TEST(DebuggerTest, BreakpointAfterFunctionThatOpensTheFileStops) {
    const std::string file = basic::NormalizeSourcePath(kDebugFolder + "/function_first.bas");
    const SDebugRun run = RunUnderDebugger(file, {{file, 4}, {file, 5}});
    // Both lines follow the FUNCTION in the main program, so each stop carries the main file's
    // name and an empty function name.
    EXPECT_EQ(run.stops, (std::vector<SStop>{{file, 4, ""}, {file, 5, ""}}));
    EXPECT_EQ(run.printed, std::vector<std::string>{"8"});
}

TEST(DebuggerTest, BreakpointInsideFunctionStopsInIt) {
    const std::string file = basic::NormalizeSourcePath(kDebugFolder + "/function_first.bas");
    const SDebugRun run = RunUnderDebugger(file, {{file, 2}});
    EXPECT_EQ(run.stops, (std::vector<SStop>{{file, 2, "double"}}));
}

TEST(DebuggerTest, BreakpointAfterFunctionThatFollowsUseStops) {
    const std::string file = basic::NormalizeSourcePath(kDebugFolder + "/function_after_use.bas");
    const std::string used = basic::NormalizeSourcePath(kDebugFolder + "/parts/counter.bas");
    const SDebugRun run = RunUnderDebugger(file, {{file, 5}, {used, 2}, {file, 6}});
    EXPECT_EQ(run.stops, (std::vector<SStop>{{used, 2, ""}, {file, 5, ""}, {file, 6, ""}}));
    EXPECT_EQ(run.printed, std::vector<std::string>{"7"});
}

TEST(DebuggerTest, StepOverAndStepIntoFollowSourceLines) {
    const std::string file = basic::NormalizeSourcePath(kDebugFolder + "/function_first.bas");
    const SDebugRun run = RunUnderDebugger(file, {{file, 4}},
                                           {vm::DebugMode::StepInto, vm::DebugMode::StepOver, vm::DebugMode::StepOver,
                                            vm::DebugMode::StepOver, vm::DebugMode::StepOver});
    // ASSERT rather than EXPECT, so that stops[1] and back() below are in range.
    ASSERT_GE(run.stops.size(), 4u);
    EXPECT_EQ(run.stops[0], (SStop{file, 4, ""}));
    EXPECT_EQ(run.stops[1].function, "double");
    EXPECT_EQ(run.stops.back(), (SStop{file, 5, ""}));
}

}  // namespace
