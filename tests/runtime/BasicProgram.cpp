// BASIC source to AssemblyProgram through the IDE's compiler facade.
#include "tests/runtime/BasicProgram.h"

#include "compiler/CompiledProgram.h"
#include "lib/Text.h"

#include <gtest/gtest.h>

namespace pimlib {

std::string CompileBasic(const std::string& source, const std::string& folder, basic::CompilerMode mode) {
    // The compiler gets the path folder/program.bas and the source split into lines. ADD_FAILURE
    // marks the test failed but lets it continue, so callers get the empty text and carry on.
    const basic::SCompiledProgram compiled =
        basic::CompileProgram(folder + "/program.bas", lib::SplitLines(source), mode);
    if (!compiled.ok) {
        ADD_FAILURE() << "does not compile: " << compiled.result.text << " at line " << compiled.result.location.line;
        return {};
    }
    return compiled.programText;
}

}  // namespace pimlib
