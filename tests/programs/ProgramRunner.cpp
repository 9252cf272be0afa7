// Compile-and-run helper for whole BASIC programs on the bare machine.
#include "tests/programs/ProgramRunner.h"

#include "lib/EditorText.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"
#include "vm/Function.h"
#include "vm/ValueStack.h"
#include "vm/VirtualMachine.h"

namespace programs {

namespace {

// The one built-in the tests need: print(value) passes the value's text on
// and gives null, as the runtime's print gives nothing back.
class CPrintFunction : public vm::IFunction {
public:
    explicit CPrintFunction(PrintSink sink) : m_sink(std::move(sink)) {}
    std::string GetName() const override { return "print"; }
    bool Execute(vm::CVirtualMachine*, vm::ValueStack* stack, vm::CallFrameStack*) override {
        m_sink(vm::PopValue(stack).ToString());
        stack->emplace_back();
        return true;
    }
    bool IsInternal() const override { return true; }
    bool IsEmpty() const override { return false; }

private:
    PrintSink m_sink;
};

}  // namespace

basic::SCompiledProgram CompileSourceFile(const std::string& path, basic::CompilerMode mode) {
    std::string source;
    if (!lib::ReadWholeFile(path, source)) {
        basic::SCompiledProgram compiled;
        compiled.result.status = basic::Error;
        compiled.result.text = "cannot read " + path;
        return compiled;
    }
    return CompileSource(source, path, mode);
}

basic::SCompiledProgram CompileSource(const std::string& source, const std::string& path, basic::CompilerMode mode) {
    return basic::CompileProgram(path, lib::SplitLines(lib::TryUtf8ToAnsi(source).value_or(source)), mode);
}

SRunOutcome RunProgram(const std::string& program, const PrintSink& print, std::shared_ptr<vm::IDebugger> debugger,
                       vm::Loading loading) {
    SRunOutcome outcome;
    vm::CVirtualMachine machine;
    machine.SetLoading(loading);
    machine.AddFunction(std::make_shared<CPrintFunction>(print));
    if (debugger) machine.SetDebugger(debugger);
    outcome.loaded = machine.LoadProgramFromString(program);
    if (!outcome.loaded) return outcome;
    outcome.succeeded = machine.Run();
    outcome.error = machine.GetLastError();
    return outcome;
}

}  // namespace programs
