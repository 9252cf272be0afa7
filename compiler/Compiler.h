// The compiler object: the whole state of one compilation (source lines, the
// token cursor of the current line, the block stack, the symbol tables, the
// output lines and the first error) and the statement, expression and call
// compilers that work on it. One object compiles one source file; USE starts
// a nested object for the used file and merges its tables and output back.
#pragma once

#include "compiler/CompilerRecords.h"
#include "lib/Text.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace basic {

enum class CompilerMode : int32_t { Scan = 0, Check = 1, Build = 2, Debug = 3 };

enum class BlockKind : int32_t { Global = 0, Function = 1, If = 2, For = 3, While = 4 };

// The largest file the compiler reads, a source or an embedded resource: as large as the
// largest program and text the runtime takes in, far above any program a person writes, and it
// keeps a file that never ends from filling the memory.
inline constexpr std::size_t kMaxSourceFileSize = 64u * 1024 * 1024;

using NameSet = std::set<std::string, lib::iccmp>;
using FunctionTable = std::map<std::string, SFunctionInfo, lib::iccmp>;

// One element of the block stack. Only Global and Function blocks are scopes
// and fill `names`; `labels` maps a role ("endlabel", ...) to a label name.
struct SBlock {
    BlockKind kind = BlockKind::Global;
    NameSet names;
    std::map<std::string, std::string> labels;
};

class CCompiler {
public:
    CCompiler();
    virtual ~CCompiler();

    // Compiles m_lines into m_output; false when it stopped at an error.
    bool CompileLines();
    // Reads a source file, makes it this compiler's file and compiles it.
    bool CompileFile(const std::string& path);
    // Checks after the last line: every called function defined, every "$"
    // variable read also assigned; fills a default program name.
    virtual bool LinkCheck();
    // Puts the "#program" and "#icon" lines at the front of the output.
    void EmitHeader();
    std::string GetProgramName() const { return m_programName; }
    std::string GetIconPath() const { return m_iconPath; }
    // Enters each record under its name; existing entries stay.
    void AddBuiltinFunctions(const std::deque<SFunctionInfo>& functions);
    // The text's lines as coloured HTML, joined with CR LF: keywords, numbers, names of
    // m_functions, strings, resources, operators, "$" signs and comments each in their colour,
    // with the markup characters of the text escaped.
    std::string SourceToHtml(const std::string& text) const;

    // Token cursor over the current line.
    std::string CurrentToken() const;
    std::string PeekNextToken() const;
    void Advance();
    bool IsOperatorToken() const;
    bool IsNotToken() const;
    bool IsIdentifierToken() const;
    bool IsCallToken() const;
    bool IsVariableToken() const;
    bool IsStringLiteralToken() const;

    // Record the first error of the compilation; always return false.
    bool ReportError(uint32_t code, const std::string& text = std::string(), const std::string& file = std::string(),
                     uint64_t column = 0);
    bool ReportErrorAt(uint32_t code, const std::string& text, const SLocation& location);
    // Reads a file the program names (a used source, a resource, the icon) whole: a regular file of
    // at most kMaxSourceFileSize bytes. Otherwise records `notFound`'s error for the file shown
    // under shownName, saying why a file that is there was refused, and returns false.
    bool ReadNamedFile(const std::string& path, const std::string& shownName, uint32_t notFound, std::string& bytes);
    // The current file and line, at the given column.
    SLocation LocationInLine(uint64_t column) const;

    bool CompileStatement();
    void PushBlock(BlockKind kind);
    void PopBlock();
    SBlock& TopBlock();
    bool IsCodeMode() const;
    void EmitDebugFileInDebugMode(const std::string& path = std::string());
    void EmitDebugLineInDebugMode();

    // Expressions (postfix code that leaves one value on the stack).
    bool CompileExpression();
    bool CompileOperand();
    bool CompileVariableRef();
    bool CompilePostfix();
    bool CompileMemberSuffix();
    bool CompileItemSuffix();
    // Calls: arguments, count checks, "call <name>".
    bool CompileCall();

    // Scopes.
    SBlock& FindScopeBlock();
    void MarkAssigned();
    bool CheckRead();

    std::map<std::string, std::string> m_resources;
    SCompilerMessage m_result;
    std::string m_filePath;
    std::deque<std::string> m_lines;
    uint64_t m_lineNumber = 0;
    std::string m_lineText;
    std::deque<std::string> m_output;
    std::deque<std::string> m_tokens;
    std::deque<size_t> m_tokenColumns;
    uint64_t m_tokenIndex = 0;
    std::deque<SBlock> m_blocks;
    FunctionTable m_functions;
    FunctionTable m_calledFunctions;
    NameSet m_assignedGlobals;
    std::map<std::string, SGlobalRead, lib::iccmp> m_globalReads;
    CompilerMode m_mode = CompilerMode::Build;
    std::string m_programName;
    std::string m_iconPath;

private:
    using OperatorStack = std::vector<std::string>;

    bool CompileOperator(OperatorStack& stack, bool unaryExpected);
    void EmitPendingOperators(OperatorStack& stack);
    void EmitOperatorsAbove(OperatorStack& stack, int precedence);
    bool CompileResourceRef();

    bool ExpectEndOfLine();
    bool ExpectListSeparator();
    bool CompileAssignment();
    bool CompileCallStatement();
    bool CompileIf();
    bool CompileBranchCondition();
    bool LeaveIfBranch(uint32_t unexpectedError);
    bool CompileElseIf();
    bool CompileElse();
    bool CompileEnd();
    bool CompileEndIf();
    bool CompileWhile();
    bool CompileWend();
    bool CloseLoop(BlockKind kind, uint32_t unexpectedError, const char* repeatLabel);
    bool CompileFor();
    bool CompileNext();
    bool CompileExit();

    bool CompileFunction();
    bool CompileEndFunction();
    bool CompileUse();
    bool CompileProgram();
    bool ReadQuotedTextAfterWord(uint32_t missingError, uint32_t unquotedError, std::string& text);
    bool CompileUsedFile(const std::string& path);
    bool IsFileBeingCompiled(const std::string& path) const;

    // Normalised paths of the files whose compilation encloses this one, the
    // outermost first; a USE of any of them would never end.
    std::vector<std::string> m_enclosingFiles;
    // Brackets, indexes and call arguments open inside the current statement.
    unsigned m_nestingDepth = 0;
};

}  // namespace basic
