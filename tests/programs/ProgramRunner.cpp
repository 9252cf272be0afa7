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

// A built-in of the bare machine: a name and what it does to the stack.
class CTestBuiltin : public vm::IFunction {
public:
    using Body = std::function<void(vm::ValueStack&)>;
    CTestBuiltin(std::string name, Body body) : m_name(std::move(name)), m_body(std::move(body)) {}
    std::string GetName() const override { return m_name; }
    bool Execute(vm::CVirtualMachine*, vm::ValueStack* stack, vm::CallFrameStack*) override {
        m_body(*stack);
        return true;
    }
    bool IsInternal() const override { return true; }
    bool IsEmpty() const override { return false; }

private:
    std::string m_name;
    Body m_body;
};

// The built-ins the tests need: print(value) passes the value's text on and gives null, as the
// runtime's print gives nothing back; Equal(a, b) gives 1 when the two are deeply equal, else 0.
void AddTestBuiltins(vm::CVirtualMachine& machine, const PrintSink& print) {
    machine.AddFunction(std::make_shared<CTestBuiltin>("print", [print](vm::ValueStack& stack) {
        print(vm::PopValue(&stack).ToString());
        stack.emplace_back();
    }));
    machine.AddFunction(std::make_shared<CTestBuiltin>("Equal", [](vm::ValueStack& stack) {
        const vm::CValue b = vm::PopValue(&stack);
        const vm::CValue a = vm::PopValue(&stack);
        vm::PushNumber(&stack, a.Equals(b) ? 1 : 0);
    }));
}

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
    AddTestBuiltins(machine, print);
    if (debugger) machine.SetDebugger(debugger);
    outcome.loaded = machine.LoadProgramFromString(program);
    if (!outcome.loaded) return outcome;
    outcome.succeeded = machine.Run();
    outcome.error = machine.GetLastError();
    return outcome;
}

}  // namespace programs
