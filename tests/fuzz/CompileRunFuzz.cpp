// Fuzz target: a BASIC source compiled as the typing aids compile it (Scan), as the IDE's Debug
// command does and as Build does, and each program run to its bounded end: the Debug one stepped,
// the Build one as it stands (its functions' bodies and loops bounded by a counting call), which
// takes the interpreter's paths for code without debug lines and every shaping of the loader.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProgramRun.h"

#include "compiler/Labels.h"
#include "compiler/PimCompiler.h"
#include "lib/Text.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source = fuzz::InputText(data, size);
    Compile(source, basic::CompilerMode::Scan);
    const SCompiled debug = Compile(source, basic::CompilerMode::Debug);
    if (!debug.succeeded) return 0;
    fuzz::RunStepped(lib::JoinLines(debug.output));
    const SCompiled build = Compile(source, basic::CompilerMode::Build);
    fuzz::Require(build.succeeded, "a source that compiles in Debug compiles in Build");
    fuzz::RunAsItStands(lib::JoinLines(build.output));
    return 0;
}
