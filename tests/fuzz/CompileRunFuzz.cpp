// Fuzz target: a BASIC source compiled as the typing aids compile it (Scan) and as the IDE's Debug
// command does, and the program then run to its bounded end. A source without functions runs once
// more as Build makes it, which takes the interpreter's paths for code without debug lines.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProgramRun.h"

#include "compiler/Labels.h"
#include "compiler/PimCompiler.h"
#include "lib/Text.h"

#include <algorithm>

namespace {

struct SCompiled {
    bool succeeded = false;
    std::deque<std::string> output;
};

SCompiled Compile(const std::string& source, basic::CompilerMode mode) {
    pimlib::CPimCompiler compiler;
    compiler.m_mode = mode;
    basic::LabelCounter = 0;
    // The folder is the scratch folder, so USE and resources look for files there first.
    compiler.m_filePath = fuzz::ScratchFolder() + "/program.bas";
    compiler.m_lines = lib::SplitLines(source);
    SCompiled compiled;
    compiled.succeeded = compiler.CompileLines() && compiler.LinkCheck();
    if (compiled.succeeded) {
        compiler.EmitHeader();
        compiled.output = std::move(compiler.m_output);
    }
    return compiled;
}

bool DefinesFunctions(const std::deque<std::string>& program) {
    return std::any_of(program.begin(), program.end(),
                       [](const std::string& line) { return line.rfind("function ", 0) == 0; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source = fuzz::InputText(data, size);
    Compile(source, basic::CompilerMode::Scan);
    const SCompiled debug = Compile(source, basic::CompilerMode::Debug);
    if (!debug.succeeded) return 0;
    fuzz::RunBounded(lib::JoinLines(debug.output));
    if (DefinesFunctions(debug.output)) return 0;
    const SCompiled build = Compile(source, basic::CompilerMode::Build);
    fuzz::Require(build.succeeded, "a source that compiles in Debug compiles in Build");
    fuzz::RunBounded(lib::JoinLines(build.output));
    return 0;
}
