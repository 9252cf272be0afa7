// Declarations and scopes: FUNCTION and END FUNCTION, USE, PROGRAM with its
// ICON clause, and the rules that decide which variable names count as
// assigned where. The main program and each function are the only scopes;
// "$" names are global and are checked against every assignment at the end.
#include "compiler/Compiler.h"

#include "compiler/Diagnostics.h"
#include "compiler/Emitters.h"
#include "compiler/Labels.h"
#include "compiler/Tokenizer.h"
#include "lib/EditorText.h"
#include "lib/Paths.h"
#include "lib/Text.h"

#include <utility>
#include <vector>

namespace basic {

namespace {

const char* const kNameLabel = "name";
const char* const kEndLabel = "endlabel";
const char* const kIconExtension = "PNG";

bool IsGlobalName(const std::string& name) {
    return !name.empty() && name.front() == '$';
}

}  // namespace

// Functions are declared only at the global level, so the scope of a name is the block just
// above the global one when that is a function, else the global block; found without walking
// the statement blocks, which would make deeply nested code compile in quadratic time.
SBlock& CCompiler::FindScopeBlock() {
    if (m_blocks.size() > 1 && m_blocks[1].kind == BlockKind::Function) return m_blocks[1];
    return m_blocks.front();
}

void CCompiler::MarkAssigned() {
    const std::string name = CurrentToken();
    if (IsGlobalName(name)) m_assignedGlobals.insert(name);
    FindScopeBlock().names.insert(name);
}

// A local name must be assigned earlier in its scope; a "$" read is noted
// for the link check.
bool CCompiler::CheckRead() {
    const std::string name = CurrentToken();
    if (IsGlobalName(name)) {
        SGlobalRead read;
        read.location = LocationInLine(m_tokenIndex < m_tokenColumns.size() ? m_tokenColumns[m_tokenIndex] : 0);
        read.name = name;
        m_globalReads[name] = read;
        return true;
    }
    const NameSet& names = FindScopeBlock().names;
    if (names.find(name) != names.end()) return true;
    return ReportError(ErrorUninitializedLocal, name);
}

// FUNCTION name "(" [parameter [BYREF] {"," parameter [BYREF]}] ")"
bool CCompiler::CompileFunction() {
    if (TopBlock().kind != BlockKind::Global) return ReportError(ErrorFunctionOutsideGlobalScope);
    Advance();
    if (!IsIdentifierToken()) return ReportError(ErrorFunctionNameExpected);
    EmitDebugFileInDebugMode();
    const std::string name = CurrentToken();
    const uint64_t nameColumn = m_tokenColumns[m_tokenIndex];
    EmitFunction(m_output, name);
    EmitNull(m_output);
    if (m_mode != CompilerMode::Scan) {
        PushBlock(BlockKind::Function);
        TopBlock().labels[kNameLabel] = name;
        TopBlock().labels[kEndLabel] = NewLabel();
    }
    Advance();
    if (CurrentToken() != "(") return ReportError(ErrorOpeningBracketExpected);
    Advance();

    NameSet parameters;
    std::vector<std::pair<std::string, bool>> bindings;  // name, by reference
    uint64_t paramCount = 0;
    while (CurrentToken() != ")" && m_tokenIndex < m_tokens.size()) {
        if (!IsIdentifierToken()) return ReportError(ErrorParameterNameExpected);
        const std::string parameter = CurrentToken();
        MarkAssigned();
        if (!parameters.insert(parameter).second) return ReportError(ErrorDuplicateParameterName, parameter);
        Advance();
        const bool byReference = lib::EqualsNoCase(CurrentToken(), "BYREF");
        if (byReference) Advance();
        if (IsCodeMode()) bindings.emplace_back(parameter, byReference);
        ++paramCount;
        if (!ExpectListSeparator()) return false;
    }
    for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding) {
        if (binding->second)
            EmitPopRef(m_output, binding->first);
        else
            EmitPopVar(m_output, binding->first);
    }

    const std::string declaration = lib::Trim(m_lineText);
    auto called = m_calledFunctions.find(name);
    if (called != m_calledFunctions.end() && called->second.paramCount != paramCount)
        return ReportErrorAt(ErrorParamCountDiffersFromDefinition, declaration, called->second.location);
    auto defined = m_functions.find(name);
    if (defined != m_functions.end() && defined->second.paramCount != paramCount)
        return ReportError(ErrorParamCountDiffersFromEarlierDefinition, defined->second.declaration, std::string(),
                           nameColumn);
    if (CurrentToken() != ")") return ReportError(ErrorParameterOrClosingBracketExpected);

    SFunctionInfo record;
    record.location = LocationInLine(nameColumn);
    record.declaration = declaration;
    record.paramCount = paramCount;
    record.name = name;
    m_functions.erase(name);
    m_functions.emplace(name, record);
    Advance();
    return ExpectEndOfLine();
}

// END FUNCTION: the function's value is its local variable of its own name.
bool CCompiler::CompileEndFunction() {
    if (TopBlock().kind != BlockKind::Function) return ReportError(ErrorUnexpectedEndFunction);
    Advance();
    EmitLabel(m_output, TopBlock().labels[kEndLabel]);
    EmitDebugLineInDebugMode();
    EmitPushRef(m_output, TopBlock().labels[kNameLabel]);
    EmitReturn(m_output);
    // The function may have taken the file's debug_file line into itself
    // (a FUNCTION as first statement or after a USE); the code that follows
    // belongs to the main program and must run under its own file.
    EmitDebugFileInDebugMode();
    PopBlock();
    return ExpectEndOfLine();
}

// USE "file": compiles the file in place, with this program's tables.
bool CCompiler::CompileUse() {
    if (TopBlock().kind != BlockKind::Global) return ReportError(ErrorUseOutsideGlobalScope);
    std::string name;
    if (!ReadQuotedTextAfterWord(ErrorSourcePathExpected, ErrorSourcePathNotQuoted, name)) return false;
    const std::string path = lib::FindFileIn(name, lib::GetFolder(m_filePath));
    if (path.empty() || IsFileBeingCompiled(path)) return ReportError(ErrorSourceNotFound, name);
    if (!CompileUsedFile(path)) return false;
    Advance();
    return ExpectEndOfLine();
}

// The quoted text after the word at the cursor (USE, PROGRAM, ICON), without
// its quotes; the cursor is left on the literal. Fails with missingError at
// the end of the line and with unquotedError for any other token.
bool CCompiler::ReadQuotedTextAfterWord(uint32_t missingError, uint32_t unquotedError, std::string& text) {
    Advance();
    if (m_tokenIndex >= m_tokens.size()) return ReportError(missingError);
    if (!IsStringLiteralToken()) return ReportError(unquotedError);
    text = UnquoteString(CurrentToken());
    return true;
}

// PROGRAM "name" [ICON "file.png"]
bool CCompiler::CompileProgram() {
    if (TopBlock().kind != BlockKind::Global) return ReportError(ErrorProgramOutsideGlobalScope);
    if (!ReadQuotedTextAfterWord(ErrorProgramNameExpected, ErrorProgramNameNotQuoted, m_programName)) return false;
    Advance();
    if (m_tokenIndex >= m_tokens.size()) return true;
    if (!lib::EqualsNoCase(CurrentToken(), "ICON")) return ReportError(ErrorUnexpectedText, CurrentToken());
    std::string fileName;
    if (!ReadQuotedTextAfterWord(ErrorIconPathExpected, ErrorIconPathNotQuoted, fileName)) return false;
    if (lib::ToUpper(lib::GetFileExtension(fileName)) != kIconExtension) return ReportError(ErrorIconNotPng);
    m_iconPath = lib::FindFileIn(fileName, lib::GetFolder(m_filePath));
    if (m_iconPath.empty()) return ReportError(ErrorIconNotFound, fileName);
    std::string icon;
    if (!ReadNamedFile(m_iconPath, fileName, ErrorIconNotFound, icon)) return false;
    Advance();
    return ExpectEndOfLine();
}

}  // namespace basic
