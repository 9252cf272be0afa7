// Compiles a BASIC source file the way the IDE does (UTF-8 source converted to
// the code page, the IDE's compiler, link check and header) and runs the
// result on the virtual machine with a "print" built-in that hands every
// printed value, as text, to the caller, and "Equal". Shared by the tests that
// run whole programs.
#pragma once

#include "compiler/CompiledProgram.h"
#include "vm/Debugger.h"
#include "vm/VirtualMachine.h"

#include <functional>
#include <memory>
#include <string>

namespace programs {

basic::SCompiledProgram CompileSourceFile(const std::string& path, basic::CompilerMode mode);
// The same for source text (UTF-8) as if it were the file at path.
basic::SCompiledProgram CompileSource(const std::string& source, const std::string& path, basic::CompilerMode mode);

struct SRunOutcome {
    bool loaded = false;
    bool succeeded = false;
    std::string error;  // the machine's last error after a failed run
};

using PrintSink = std::function<void(const std::string&)>;

// Loads and runs the program, loaded as `loading` says; a null debugger keeps the machine's own.
SRunOutcome RunProgram(const std::string& program, const PrintSink& print,
                       std::shared_ptr<vm::IDebugger> debugger = nullptr, vm::Loading loading = vm::Loading::Shaped);

}  // namespace programs
