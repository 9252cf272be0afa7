// brambly_bench_run <program.bas>: compiles the program as the IDE's Run
// command does and runs it on the virtual machine, writing every value the
// program prints on a line of its own. Exit code 1 on a compile or run error.
#include "tests/programs/ProgramRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brambly_bench_run <program.bas>\n";
        return 2;
    }
    const programs::SCompiledProgram compiled = programs::CompileSourceFile(argv[1], basic::CompilerMode::Build);
    if (!compiled.succeeded) {
        std::cerr << compiled.result.location.file << ":" << compiled.result.location.line << ":"
                  << compiled.result.location.column << ": " << compiled.result.text << "\n";
        return 1;
    }
    const programs::SRunOutcome outcome =
        programs::RunProgram(compiled.text, [](const std::string& text) { std::cout << text << "\n"; });
    if (!outcome.loaded || !outcome.succeeded) {
        std::cerr << "run failed: " << outcome.error << "\n";
        return 1;
    }
    return 0;
}
