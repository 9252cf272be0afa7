// brambly_bench_run <program.bas>: compiles the program as the IDE's Run
// command does and runs it on the virtual machine, writing every value the
// program prints on a line of its own. Exit code 1 on a compile or run error.
// --plain loads the program without shaping, every instruction as written.
// brambly_bench_run --compile <program.bas> <program.vmexe> only compiles, so
// that bench/run.sh can time the same program in the real runtime.
#include "compiler/CompiledProgram.h"
#include "lib/EditorText.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"
#include "vm/Function.h"
#include "vm/ValueStack.h"
#include "vm/VirtualMachine.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

// The one built-in the benchmarks call: print(value) writes the value's text on a line of
// its own and gives null, as the runtime's print gives nothing back.
class CPrintLineFunction : public vm::IFunction {
public:
    std::string GetName() const override { return "print"; }
    bool Execute(vm::CVirtualMachine*, vm::ValueStack* stack, vm::CallFrameStack*) override {
        std::cout << vm::PopValue(stack).ToString() << "\n";
        stack->emplace_back();
        return true;
    }
    bool IsInternal() const override { return true; }
    bool IsEmpty() const override { return false; }
};

// The program's source (UTF-8) as the code-page lines the compiler reads; none when the file
// cannot be read or is not UTF-8.
std::optional<std::deque<std::string>> ReadSourceLines(const std::string& path) {
    std::string source;
    if (!lib::ReadWholeFile(path, source)) return std::nullopt;
    std::optional<std::string> text = lib::TryUtf8ToAnsi(source);
    if (!text) return std::nullopt;
    return lib::SplitLines(*text);
}

}  // namespace

int main(int argc, char** argv) {
    const bool compileOnly = argc == 4 && std::string(argv[1]) == "--compile";
    const bool plain = argc == 3 && std::string(argv[1]) == "--plain";
    if (argc != 2 && !compileOnly && !plain) {
        std::cerr << "usage: brambly_bench_run [--plain] <program.bas>\n"
                     "       brambly_bench_run --compile <program.bas> <program.vmexe>\n";
        return 2;
    }
    const std::string path = argv[argc == 2 ? 1 : 2];
    std::optional<std::deque<std::string>> lines = ReadSourceLines(path);
    if (!lines) {
        std::cerr << path << ": cannot read the program as UTF-8 text\n";
        return 1;
    }
    const basic::SCompiledProgram compiled = basic::CompileProgram(path, std::move(*lines), basic::CompilerMode::Build);
    if (!compiled.ok) {
        std::cerr << compiled.result.location.file << ":" << compiled.result.location.line << ":"
                  << compiled.result.location.column << ": " << compiled.result.text << "\n";
        return 1;
    }
    if (compileOnly) {
        std::ofstream output(argv[3], std::ios::binary | std::ios::trunc);
        output << compiled.programText;
        return output.good() ? 0 : 1;
    }
    vm::CVirtualMachine machine;
    machine.SetLoading(plain ? vm::Loading::Plain : vm::Loading::Shaped);
    machine.AddFunction(std::make_shared<CPrintLineFunction>());
    if (!machine.LoadProgramFromString(compiled.programText) || !machine.Run()) {
        std::cerr << "run failed: " << machine.GetLastError() << "\n";
        return 1;
    }
    return 0;
}
