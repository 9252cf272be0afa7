// Fuzz target: a BASIC source compiled as the typing aids compile it (Scan) and as the IDE's Debug
// command does, and the program then run to its bounded end. A source without functions runs once
// more as Build makes it, which takes the interpreter's paths for code without debug lines.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProgramRun.h"

#include "compiler/CompiledProgram.h"
#include "lib/Text.h"

#include <algorithm>

namespace {

// The folder is the scratch folder, so USE and resources look for files there first.
basic::SCompiledProgram Compile(const std::string& source, basic::CompilerMode mode) {
    return basic::CompileProgram(fuzz::ScratchFolder() + "/program.bas", lib::SplitLines(source), mode);
}

bool DefinesFunctions(const std::deque<std::string>& program) {
    return std::any_of(program.begin(), program.end(),
                       [](const std::string& line) { return line.rfind("function ", 0) == 0; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source = fuzz::InputText(data, size);
    Compile(source, basic::CompilerMode::Scan);
    const basic::SCompiledProgram debug = Compile(source, basic::CompilerMode::Debug);
    if (!debug.ok) return 0;
    fuzz::RunBounded(debug.programText);
    if (DefinesFunctions(debug.output)) return 0;
    const basic::SCompiledProgram build = Compile(source, basic::CompilerMode::Build);
    fuzz::Require(build.ok, "a source that compiles in Debug compiles in Build");
    fuzz::RunBounded(build.programText);
    return 0;
}
