// The call compiler: a function name with its bracketed arguments, pushed
// left to right, then "call <name>". The argument count is checked against
// the function's definition (built-in or the program's own) and against the
// first call of that name, which is recorded for the link check.
#include "compiler/Compiler.h"

#include "compiler/Diagnostics.h"
#include "compiler/Emitters.h"
#include "lib/Text.h"

namespace basic {

// call: name "(" [expression {"," expression}] ")"
bool CCompiler::CompileCall() {
    if (!IsIdentifierToken()) return ReportError(ErrorFunctionNameExpected);
    const std::string name = CurrentToken();
    const uint64_t nameColumn = m_tokenColumns[m_tokenIndex];
    Advance();
    if (CurrentToken() != "(") return ReportError(ErrorOpeningBracketExpected);
    Advance();
    if (m_tokenIndex >= m_tokens.size()) return ReportError(ErrorParameterOrClosingBracketExpected);

    uint64_t argumentCount = 0;
    while (m_tokenIndex < m_tokens.size() && CurrentToken() != ")") {
        if (!CompileExpression()) return false;
        if (!ExpectListSeparator()) return false;
        ++argumentCount;
    }
    if (CurrentToken() != ")") return ReportError(ErrorClosingBracketExpected);

    auto defined = m_functions.find(name);
    if (defined != m_functions.end() && defined->second.paramCount != argumentCount)
        return ReportError(ErrorParamCountDiffersFromDefinition, defined->second.declaration, std::string(),
                           nameColumn);
    auto called = m_calledFunctions.find(name);
    if (called != m_calledFunctions.end()) {
        if (called->second.paramCount != argumentCount)
            return ReportError(ErrorParamCountDiffersFromEarlierCall, called->second.declaration, std::string(),
                               nameColumn);
    } else {
        SFunctionInfo record;
        record.location = LocationInLine(nameColumn);
        record.declaration = lib::Trim(m_lineText);
        record.paramCount = argumentCount;
        record.name = name;
        m_calledFunctions.emplace(name, record);
    }
    EmitCall(m_output, name);
    Advance();
    return true;
}

}  // namespace basic
