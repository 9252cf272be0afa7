// BASIC source to AssemblyProgram through the IDE's compiler facade.
#include "tests/runtime/BasicProgram.h"

#include "compiler/Labels.h"
#include "compiler/PimCompiler.h"
#include "lib/Text.h"

#include <gtest/gtest.h>

namespace pimlib {

std::string CompileBasic(const std::string& source, const std::string& folder, basic::CompilerMode mode) {
    CPimCompiler compiler;
    compiler.m_mode = mode;
    basic::LabelCounter = 0;
    compiler.m_filePath = folder + "/program.bas";
    compiler.m_lines = lib::SplitLines(source);
    if (!compiler.CompileLines() || !compiler.LinkCheck()) {
        ADD_FAILURE() << "does not compile: " << compiler.m_result.text << " at line "
                      << compiler.m_result.location.line;
        return {};
    }
    compiler.EmitHeader();
    std::string program;
    for (const std::string& line : compiler.m_output) program += line + "\n";
    return program;
}

}  // namespace pimlib
