// Running built-ins and programs on the recording platform.
#include "tests/runtime/RuntimeRun.h"

#include "lib/NumberText.h"
#include "lib/Text.h"
#include "tests/runtime/BasicProgram.h"

namespace pimlib {

// Texts are put in quotes without escaping, so NUL or quote bytes appear as they are. Any other
// kind of value gives "?".
std::string Describe(const vm::CValue& value) {
    switch (value.Kind()) {
        case vm::ValueKind::Null:
            return "null";
        case vm::ValueKind::Number:
            return lib::FormatNumber(value.ToNumber());
        case vm::ValueKind::String:
            return "\"" + value.ToString() + "\"";
    }
    return "?";
}

std::string Evaluate(const std::string& expression) {
    SRuntimeRun run;
    std::string program = CompileBasic("$result = " + expression);
    // "failed" covers three cases: the compile gives no program, the load fails or the run fails.
    if (program.empty() || !run.Load(program) || !run.machine->Run()) return "failed";
    return Describe(run.Global("$result"));
}

std::string PushArgument(const std::string& literal) {
    // Only a literal longer than two characters counts as quoted, so "" goes out as a plain push.
    // Other texts are hex-encoded into pushdata so that any byte survives.
    bool quoted = literal.size() > 2 && literal.front() == '"' && literal.back() == '"';
    if (!quoted) return "push " + literal + "\n";
    return "pushdata " + lib::HexEncode(literal.substr(1, literal.size() - 2)) + "\n";
}

std::string CallBuiltin(const std::string& name, const std::vector<std::string>& arguments) {
    std::string program;
    for (const std::string& argument : arguments) program += PushArgument(argument);
    // The built-in's result is taken off the stack into $result, which the caller then describes.
    program += "call " + name + "\npopvar $result\n";
    SRuntimeRun run;
    if (!run.Load(program) || !run.machine->Run()) return "failed";
    return Describe(run.Global("$result"));
}

}  // namespace pimlib
