// The compiler object's driver: the line loop, the nested compilation of a
// used file with its merge, the link check and the header lines, plus the
// token cursor and the first-error record that every statement compiler uses.
#include "compiler/Compiler.h"

#include "compiler/Diagnostics.h"
#include "compiler/Emitters.h"
#include "compiler/LanguageTables.h"
#include "compiler/SourcePath.h"
#include "compiler/Tokenizer.h"
#include "lib/EditorText.h"
#include "lib/OsNames.h"
#include "lib/Paths.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <filesystem>
#include <system_error>

namespace basic {

namespace {

const char* const kProgramDirective = "#program";
const char* const kIconDirective = "#icon";

// Used files are saved by the IDE as UTF-8; files written in the code page
// are not valid UTF-8 and are taken as their bytes.
std::string ToCodePageText(const std::string& bytes) {
    // Text that is not valid UTF-8 gives no value, and the raw bytes are then used as they are.
    return lib::TryUtf8ToAnsi(bytes).value_or(bytes);
}

// The same file reached by two spellings (a link, "..", a relative name)
// must compare equal, or a USE cycle would go unnoticed.
std::string FileIdentity(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(lib::ToOsName(path), error);
    // If weakly_canonical fails, the path is compared exactly as spelled.
    return error ? path : canonical.string();
}

}  // namespace

CCompiler::CCompiler() {
    // The Global block stays at the bottom of the stack. At the end of CompileLines it must be on
    // top again, or a block was left open.
    PushBlock(BlockKind::Global);
}

CCompiler::~CCompiler() = default;

bool CCompiler::IsCodeMode() const {
    return m_mode == CompilerMode::Build || m_mode == CompilerMode::Debug;
}

void CCompiler::EmitDebugFileInDebugMode(const std::string& path) {
    // An empty path means the file this compiler is compiling.
    if (m_mode == CompilerMode::Debug) EmitDebugFile(m_output, path.empty() ? m_filePath : path);
}

void CCompiler::EmitDebugLineInDebugMode() {
    if (m_mode == CompilerMode::Debug) EmitDebugLine(m_output, m_lineNumber);
}

void CCompiler::PushBlock(BlockKind kind) {
    SBlock block;
    block.kind = kind;
    m_blocks.push_back(std::move(block));
}

void CCompiler::PopBlock() {
    m_blocks.pop_back();
}

SBlock& CCompiler::TopBlock() {
    return m_blocks.back();
}

void CCompiler::AddBuiltinFunctions(const std::deque<SFunctionInfo>& functions) {
    for (const SFunctionInfo& function : functions) m_functions.emplace(function.name, function);
}

// ---- Line loop -------------------------------------------------------------

bool CCompiler::CompileLines() {
    EmitDebugFileInDebugMode();
    m_result = SCompilerMessage();
    // Line numbers start at 1 and count blank lines too, because the counter advances for every
    // line, even one with no tokens.
    m_lineNumber = 1;
    for (const std::string& line : m_lines) {
        m_lineText = line;
        m_tokens = TokenizeLine(m_lineText, &m_tokenColumns);
        if (!m_tokens.empty()) {
            EmitDebugLineInDebugMode();
            m_tokenIndex = 0;
            m_nestingDepth = 0;
            if (!CompileStatement()) {
                // An error already recorded by a statement compiler is kept. Scan mode stops
                // without recording one. Any other failure becomes a plain syntax error.
                if (m_mode == CompilerMode::Scan || m_result.status == Error) return false;
                return ReportError(ErrorSyntax);
            }
        }
        ++m_lineNumber;
    }
    if (m_mode == CompilerMode::Scan || TopBlock().kind == BlockKind::Global) return true;
    // The column falls just past the last line's text. For example, a last line "wend" gives
    // column 5.
    return ReportError(ErrorUnexpectedEndOfFile, std::string(), std::string(), m_lineText.size() + 1);
}

bool CCompiler::CompileFile(const std::string& path) {
    std::string bytes;
    // Recorded before this compiler has a file, the error names none: the caller places it at its
    // USE statement.
    if (!ReadNamedFile(path, path, ErrorSourceNotFound, bytes)) return false;
    // The file is set only after the read succeeds. A read error therefore has an empty file,
    // which CompileUsedFile uses to tell it apart.
    m_filePath = NormalizeSourcePath(path);
    m_lines = lib::SplitLines(ToCodePageText(bytes));
    return CompileLines();
}

// Compiles a used file with a nested compiler that shares this compiler's
// tables, then takes its tables back and its output in at this place.
bool CCompiler::CompileUsedFile(const std::string& path) {
    // The nested compiler works on copies of the tables. If it fails, this compiler's tables are
    // left untouched.
    CCompiler nested;
    nested.m_mode = m_mode;
    nested.m_calledFunctions = m_calledFunctions;
    nested.m_functions = m_functions;
    nested.m_resources = m_resources;
    nested.m_blocks = m_blocks;
    nested.m_assignedGlobals = m_assignedGlobals;
    nested.m_globalReads = m_globalReads;
    nested.m_enclosingFiles = m_enclosingFiles;
    // Adding this file to the chain lets the nested compiler's IsFileBeingCompiled see every file
    // that is currently open through USE.
    nested.m_enclosingFiles.push_back(FileIdentity(m_filePath));

    if (!nested.CompileFile(path)) {
        // An error with no file came from reading the used file. It is reported again at the
        // current line and token here, keeping the nested compiler's text.
        if (nested.m_result.location.file.empty()) {
            ReportError(nested.m_result.code);
            m_result.text = nested.m_result.text;
            return false;
        }
        m_result = nested.m_result;
        return false;
    }
    // On success the tables are moved back, and the nested output is placed where the USE
    // statement stands.
    m_calledFunctions = std::move(nested.m_calledFunctions);
    m_functions = std::move(nested.m_functions);
    m_resources = std::move(nested.m_resources);
    m_blocks = std::move(nested.m_blocks);
    m_assignedGlobals = std::move(nested.m_assignedGlobals);
    m_globalReads = std::move(nested.m_globalReads);
    for (std::string& line : nested.m_output) m_output.push_back(std::move(line));
    // In Debug mode these markers point back to this file and line, so the lines that follow are
    // not credited to the used file.
    EmitDebugFileInDebugMode();
    EmitDebugLineInDebugMode();
    return true;
}

bool CCompiler::IsFileBeingCompiled(const std::string& path) const {
    const std::string identity = FileIdentity(path);
    if (identity == FileIdentity(m_filePath)) return true;
    for (const std::string& enclosing : m_enclosingFiles) {
        if (enclosing == identity) return true;
    }
    return false;
}

// ---- After the last line ---------------------------------------------------

bool CCompiler::LinkCheck() {
    // Only the first missing function is reported, at the place where it was first called.
    for (const auto& [name, call] : m_calledFunctions) {
        if (m_functions.find(name) == m_functions.end()) {
            m_result = MakeCompileError(ErrorFunctionNotDefined, call.location, call.name);
            return false;
        }
    }
    for (const auto& [name, read] : m_globalReads) {
        if (m_assignedGlobals.find(name) == m_assignedGlobals.end()) {
            m_result = MakeCompileError(ErrorUninitializedGlobal, read.location, read.name);
            return false;
        }
    }
    // The program name falls back to the file's base name only when the link check passes.
    if (m_programName.empty()) m_programName = lib::GetFileBaseName(m_filePath);
    return true;
}

void CCompiler::EmitHeader() {
    if (!m_programName.empty()) m_output.push_front(JoinWithSpace(kProgramDirective, m_programName));
    std::string icon;
    // Both lines go to the front, so the icon line ends up ahead of the program-name line. The
    // icon is written only when the file reads and is not empty.
    if (!m_iconPath.empty() && lib::ReadWholeFile(m_iconPath, icon, kMaxSourceFileSize) && !icon.empty())
        m_output.push_front(JoinWithSpace(kIconDirective, lib::HexEncode(icon)));
}

// ---- Token cursor ----------------------------------------------------------

std::string CCompiler::CurrentToken() const {
    // Past the last token this gives an empty string. Tests such as != ")" then hold at the end of
    // a line.
    return m_tokenIndex < m_tokens.size() ? m_tokens[m_tokenIndex] : std::string();
}

std::string CCompiler::PeekNextToken() const {
    return m_tokenIndex + 1 < m_tokens.size() ? m_tokens[m_tokenIndex + 1] : std::string();
}

void CCompiler::Advance() {
    // Advance stops at the end of the tokens, so extra calls are harmless.
    if (m_tokenIndex < m_tokens.size()) ++m_tokenIndex;
}

bool CCompiler::IsOperatorToken() const {
    return m_tokenIndex < m_tokens.size() && IsOperator(m_tokens[m_tokenIndex]);
}

bool CCompiler::IsNotToken() const {
    return m_tokenIndex < m_tokens.size() && lib::EqualsNoCase(m_tokens[m_tokenIndex], "NOT");
}

bool CCompiler::IsIdentifierToken() const {
    return m_tokenIndex < m_tokens.size() && IsIdentifier(m_tokens[m_tokenIndex]);
}

bool CCompiler::IsCallToken() const {
    // A token counts as a call only when "(" follows it directly.
    return IsIdentifierToken() && m_tokenIndex + 1 < m_tokens.size() && m_tokens[m_tokenIndex + 1] == "(";
}

bool CCompiler::IsVariableToken() const {
    return m_tokenIndex < m_tokens.size() && IsVariableName(m_tokens[m_tokenIndex]);
}

bool CCompiler::IsStringLiteralToken() const {
    return m_tokenIndex < m_tokens.size() && IsStringLiteral(m_tokens[m_tokenIndex]);
}

// ---- First error -----------------------------------------------------------

bool CCompiler::ReportError(uint32_t code, const std::string& text, const std::string& file, uint64_t column) {
    // Only the first error is kept. Later reports still return false, so callers can return at
    // once.
    if (m_result.status == Error) return false;
    if (column == 0)
        column = m_tokenIndex < m_tokenColumns.size() ? m_tokenColumns[m_tokenIndex] : m_lineText.size() + 1;
    SLocation location = LocationInLine(column);
    if (!file.empty()) location.file = file;
    m_result = MakeCompileError(code, location, text);
    return false;
}

SLocation CCompiler::LocationInLine(uint64_t column) const {
    SLocation location;
    location.file = m_filePath;
    location.line = m_lineNumber;
    location.column = column;
    return location;
}

bool CCompiler::ReadNamedFile(const std::string& path, const std::string& shownName, uint32_t notFound,
                              std::string& bytes) {
    const lib::ReadOutcome outcome = lib::ReadWholeFileOutcome(path, bytes, kMaxSourceFileSize);
    if (outcome == lib::ReadOutcome::Read) return true;
    // An earlier error takes precedence over a read failure.
    if (m_result.status == Error) return false;
    ReportError(notFound, shownName);
    const std::string reason = lib::RefusalReason(outcome, kMaxSourceFileSize);
    if (!reason.empty()) {
        // The error's own text says what kind of file was not found ("Source file not found: ").
        const std::string notFoundText = GetErrorText(notFound);
        // The error's text up to " not found" is followed by the reason and the name. If the text
        // has no " not found", find gives npos and the whole text is kept.
        m_result.text = notFoundText.substr(0, notFoundText.find(" not found")) + " " + reason + ": " + shownName;
    }
    return false;
}

bool CCompiler::ReportErrorAt(uint32_t code, const std::string& text, const SLocation& location) {
    // This follows the same first-error rule as ReportError, but uses a location the caller
    // supplies.
    if (m_result.status != Error) m_result = MakeCompileError(code, location, text);
    return false;
}

}  // namespace basic
