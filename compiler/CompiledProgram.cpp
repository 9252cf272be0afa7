// A whole compile: mode, label counter, path and lines in; link check and header out.
#include "compiler/CompiledProgram.h"

#include "compiler/Labels.h"
#include "compiler/PimCompiler.h"
#include "compiler/SourcePath.h"

namespace basic {

SCompiledProgram CompileProgram(const std::string& path, std::deque<std::string> lines, CompilerMode mode) {
    SCompiledProgram compiled;
    compiled.sourcePath = path;
    pimlib::CPimCompiler compiler;
    compiler.m_mode = mode;
    // The label counter lives outside the compiler object, so it is reset here and each compile
    // numbers its labels from the start.
    LabelCounter = 0;
    compiler.m_filePath = NormalizeSourcePath(path);
    compiler.m_lines = std::move(lines);
    // The && skips the link check when a line failed, and Scan mode never runs it. The function
    // table is moved out even on failure, for the call tips.
    compiled.ok = compiler.CompileLines() && (mode == CompilerMode::Scan || compiler.LinkCheck());
    compiled.result = compiler.m_result;
    compiled.functions = std::move(compiler.m_functions);
    if (!compiled.ok) return compiled;
    compiled.output = compiler.m_output;
    compiled.programName = compiler.GetProgramName();
    compiled.iconPath = compiler.GetIconPath();
    // The output was already copied above, so only programText gets the program-name and icon
    // lines that EmitHeader puts in front of m_output.
    if (compiler.IsCodeMode()) {
        compiler.EmitHeader();
        compiled.programText = lib::JoinLines(compiler.m_output);
    }
    return compiled;
}

}  // namespace basic
