// brambly_bench_run <program.bas>: compiles the program as the IDE's Run
// command does and runs it on the virtual machine, writing every value the
// program prints on a line of its own. Exit code 1 on a compile or run error.
// --plain loads the program without shaping, every instruction as written.
// brambly_bench_run --compile <program.bas> <program.vmexe> only compiles, so
// that bench/run.sh can time the same program in the real runtime.
#include "tests/programs/ProgramRunner.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const bool compileOnly = argc == 4 && std::string(argv[1]) == "--compile";
    const bool plain = argc == 3 && std::string(argv[1]) == "--plain";
    if (argc != 2 && !compileOnly && !plain) {
        std::cerr << "usage: brambly_bench_run [--plain] <program.bas>\n"
                     "       brambly_bench_run --compile <program.bas> <program.vmexe>\n";
        return 2;
    }
    const programs::SCompiledProgram compiled =
        programs::CompileSourceFile(argv[argc == 2 ? 1 : 2], basic::CompilerMode::Build);
    if (!compiled.succeeded) {
        std::cerr << compiled.result.location.file << ":" << compiled.result.location.line << ":"
                  << compiled.result.location.column << ": " << compiled.result.text << "\n";
        return 1;
    }
    if (compileOnly) {
        std::ofstream output(argv[3], std::ios::binary | std::ios::trunc);
        output << compiled.text;
        return output.good() ? 0 : 1;
    }
    const programs::SRunOutcome outcome = programs::RunProgram(
        compiled.text, [](const std::string& text) { std::cout << text << "\n"; }, nullptr,
        plain ? vm::Loading::Plain : vm::Loading::Shaped);
    if (!outcome.loaded || !outcome.succeeded) {
        std::cerr << "run failed: " << outcome.error << "\n";
        return 1;
    }
    return 0;
}
