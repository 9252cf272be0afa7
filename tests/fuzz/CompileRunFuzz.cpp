// Fuzz target: a BASIC source compiled as the typing aids compile it (Scan), as the IDE's Debug
// command does and as Build does, and each program run to its bounded end: the Debug one stepped,
// the Build one as it stands (its functions' bodies and loops bounded by a counting call), which
// takes the interpreter's paths for code without debug lines and every shaping of the loader.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProgramRun.h"

#include "compiler/CompiledProgram.h"
#include "lib/Text.h"

namespace {

// The folder is the scratch folder, so USE and resources look for files there first.
basic::SCompiledProgram Compile(const std::string& source, basic::CompilerMode mode) {
    return basic::CompileProgram(fuzz::ScratchFolder() + "/program.bas", lib::SplitLines(source), mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source = fuzz::InputText(data, size);
    Compile(source, basic::CompilerMode::Scan);
    const basic::SCompiledProgram debug = Compile(source, basic::CompilerMode::Debug);
    if (!debug.ok) return 0;
    fuzz::RunStepped(debug.programText);
    const basic::SCompiledProgram build = Compile(source, basic::CompilerMode::Build);
    fuzz::Require(build.ok, "a source that compiles in Debug compiles in Build");
    fuzz::RunAsItStands(build.programText);
    return 0;
}
