// Compiles BASIC source text, as the IDE does for a file, into AssemblyProgram text for tests
// that run programs on the runtime machine.
#pragma once

#include "compiler/Compiler.h"

#include <string>

namespace pimlib {

// The AssemblyProgram of the source (lines separated by LF) as the mode makes it; the source's
// resource references are read relative to folder. An empty text, and a test failure naming
// the compiler's message, when it does not compile.
std::string CompileBasic(const std::string& source, const std::string& folder = ".",
                         basic::CompilerMode mode = basic::CompilerMode::Build);

}  // namespace pimlib
