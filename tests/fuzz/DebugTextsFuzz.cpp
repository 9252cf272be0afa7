// Fuzz target: the runtime's texts of the debug channel. The input is a breakpoint list, then,
// after a NUL byte, variables to describe in a state text, one per line: the variable's name and
// TAB-separated steps, "." and a member name, "[" and an item key, "=" and the value, key and
// value written as a push literal (null, a number or a quoted text). Every breakpoint reads back
// from the line the IDE writes for it, and every line of the state text after the first three is
// one variable, so the IDE's line-by-line reading holds.
#include "tests/fuzz/FuzzSupport.h"

#include "lib/Text.h"
#include "runtime/platform/DebugState.h"

namespace {

void CheckBreakpoints(const std::string& list) {
    for (const vm::SBreakpoint& breakpoint : pimlib::ParseBreakpointList(list)) {
        const std::string line = "(" + std::to_string(breakpoint.line) + ")" + breakpoint.file;
        fuzz::Require(pimlib::ParseBreakpointList(line) == std::set<vm::SBreakpoint>{breakpoint},
                      "a breakpoint reads back from the line written for it");
    }
}

// Follows one line's steps from the variable it names. Lines are cut at LF with every CR
// removed, so no name holds a line break.
void AddVariable(const std::string& line, vm::VariableMap& globals, vm::VariableMap& locals) {
    const std::deque<std::string> steps = lib::Split(line, "\t");
    const std::string& name = steps.front();
    vm::CValue* value = &(vm::IsGlobalName(name) ? globals : locals)[name];
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].empty()) continue;
        const std::string rest = steps[i].substr(1);
        if (steps[i].front() == '.') {
            value = &value->Member(rest);
        } else if (steps[i].front() == '[') {
            vm::CValue key;
            key.ParseLiteral(rest);
            value = &value->Item(key);
        } else if (steps[i].front() == '=') {
            value->ParseLiteral(rest);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> fields = fuzz::SplitFields(fuzz::InputText(data, size), 2);
    CheckBreakpoints(fields[0]);

    vm::VariableMap globals;
    vm::VariableMap locals;
    for (const std::string& line : lib::SplitLines(fields[1])) AddVariable(line, globals, locals);
    const vm::SCallFrame frame{"function", &globals, &locals, "file.bas", 12};
    const std::deque<std::string> lines = lib::SplitLines(pimlib::DebugStateText(frame));
    fuzz::Require(lines.size() >= 3, "a state text has its file, line and function");
    for (std::size_t i = 3; i < lines.size(); ++i)
        fuzz::Require(lines[i].rfind("Variable: ", 0) == 0, "every further line of a state text is one variable");
    return 0;
}
