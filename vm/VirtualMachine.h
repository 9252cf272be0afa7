// The virtual machine: the function table (loaded functions and the host's built-ins),
// the global variables, the last run-time error and the debugger hook. It loads an
// AssemblyProgram text into functions and runs the main function. A host derives from it
// to handle the program's directives and register its built-ins.
#pragma once

#include "lib/Sanitizers.h"

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "lib/Text.h"
#include "vm/CallFrame.h"
#include "vm/Debugger.h"
#include "vm/EndRequest.h"
#include "vm/Function.h"
#include "vm/ValueStack.h"

namespace vm {

// How the loader prepares a loaded function to run: Shaped gives its instructions the faster
// forms that behave the same; Plain runs every instruction as written, the reference that each
// of those forms is held to.
enum class Loading { Shaped, Plain };

class CVirtualMachine {
public:
    // Functions by name, found without regard to ASCII case; the main function has the
    // empty name.
    using FunctionTable = std::map<std::string, std::shared_ptr<IFunction>, lib::iccmp>;

    // The deepest nesting of loaded-function calls; one more raises "Stack overflow".
    // A nested call takes about 750 bytes of native stack in an optimised build (its first
    // locals live in the interpreter's frame), so this depth needs about 3 MiB of the runtime
    // main thread's 8 MiB and leaves the rest to the host and the built-ins, while lying well
    // beyond the recursion depth of real programs.
    // Under AddressSanitizer the guard zones around the interpreter's inlined locals make a
    // nested call take about 5.5 KiB, and an unoptimised build (-O0) gives every temporary of
    // the interpreter's cases a stack slot of its own, about 3.3 KiB per nested call: there the
    // bound is lower, so that the same stack holds it.
#if BRAMBLY_ADDRESS_SANITIZER || !defined(__OPTIMIZE__)
    static constexpr int kMaxCallDepth = 1100;
#else
    static constexpr int kMaxCallDepth = 4000;
#endif

    CVirtualMachine();
    // One machine per run; its loaded functions keep lookups that belong to it.
    CVirtualMachine(const CVirtualMachine&) = delete;
    CVirtualMachine& operator=(const CVirtualMachine&) = delete;
    // Called before every instruction of the main function, by a machine that takes the
    // steps (see TakeMainSteps).
    virtual void OnMainStep();
    virtual ~CVirtualMachine();
    // Called by the loader for each directive line ("#name value"); ignored here.
    virtual void OnDirective(const std::string& name, const std::string& value);

    // Enters the function under its name; an entry of that name in any letter case gets
    // the new function and keeps its key.
    void AddFunction(std::shared_ptr<IFunction> function);
    // The function of that name, or null.
    IFunction* FindFunction(const std::string& name) const;
    const FunctionTable& GetFunctions() const {
        return functions;
    }

    // Loads an AssemblyProgram; false at the first line that is neither an instruction nor
    // a loader word or directive. What was loaded before that line stays. The text is read
    // line by line where it stands, never copied whole.
    bool LoadProgram(std::istream& input);
    bool LoadProgramFromString(std::string_view text);
    // How the programs loaded from now on are prepared; Shaped unless set.
    void SetLoading(Loading how) {
        loading = how;
    }

    // Runs the main function on fresh stacks; false when the program failed or was stopped.
    bool Run();
    // Runs the named function on the given stacks (fresh ones for null); false when it
    // failed, was stopped, or is not in the table.
    bool CallFunction(const std::string& name, ValueStack* stack, CallFrameStack* frames);

    std::string GetLastError() const {
        return lastError;
    }
    void SetLastError(const std::string& message) {
        lastError = message;
    }

    // The global variables; the machine creates them on first use and never removes them.
    VariableMap& GetGlobals() {
        return globals;
    }

    IDebugger& GetDebugger() const {
        return *debugger;
    }
    // Replaces the debugger; do it before Run.
    void SetDebugger(std::shared_ptr<IDebugger> replacement);

    // The request that ends this machine's program from outside (a program's executions then
    // end as a debugger's Stop ends them); it must outlive the machine. Until it is set, a
    // request that is never made.
    void SetEndRequest(CEndRequest& request) {
        endRequest = &request;
    }
    CEndRequest& GetEndRequest() const {
        return *endRequest;
    }

protected:
    // A machine whose OnMainStep does something calls this in its constructor. A call before
    // every instruction would cost the main function's loop a good part of its time, so it is
    // made only for such a machine.
    void TakeMainSteps() {
        takesMainSteps = true;
    }

private:
    friend class CFunction;

    bool takesMainSteps = false;
    Loading loading = Loading::Shaped;
    std::string lastError;
    VariableMap globals;
    FunctionTable functions;
    std::shared_ptr<IDebugger> debugger;
    CEndRequest* endRequest;
    // Changes whenever the function table does, so call sites can cache what they found.
    std::uint64_t tableVersion;
    int callDepth = 0;
};

}  // namespace vm
