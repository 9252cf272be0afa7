// The expression compiler: operands with their signs and suffixes, binary
// operators by precedence and the unary NOT, written as postfix code that
// leaves one value on the machine's stack. A variable operand leaves a
// reference (so a lone variable argument is passed by reference); every
// operator, sign, literal and call leaves a value. Resource references embed
// a data file's bytes at the front of the program.
#include "compiler/Compiler.h"

#include "compiler/Diagnostics.h"
#include "compiler/Emitters.h"
#include "compiler/LanguageTables.h"
#include "compiler/Tokenizer.h"
#include "lib/EditorText.h"
#include "lib/NumberText.h"
#include "lib/Paths.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

namespace basic {

namespace {

// Brackets, indexes and call arguments may nest this deep in one statement.
// Each level costs a few frames of the recursive compiler; the bound keeps a
// pathological line from exhausting the stack, far above what a program needs.
constexpr unsigned kMaxNestingDepth = 256;

const char* const kResourcePrefix = "$@";

// Lower than every operator's precedence: writing down to it empties the stack.
constexpr int kBelowEveryOperator = 0;

// A token that the standard number reading takes whole (12, 1.5, 1E+5, .5,
// 0x1F), always with a full stop as the decimal point.
bool IsNumberToken(const std::string& token) {
    return lib::ParseNumber(token).has_value();
}

// "#" followed by a quoted file name with no quotes inside.
bool IsResourceToken(const std::string& token) {
    size_t quotes = 0;
    for (char c : token) quotes += c == '"';
    return token.size() >= 3 && token[0] == '#' && token[1] == '"' && token.back() == '"' && quotes == 2;
}

// Counts one level of nesting for as long as it lives.
class NestingLevel {
public:
    explicit NestingLevel(unsigned& depth) : m_depth(depth) { ++m_depth; }
    ~NestingLevel() { --m_depth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    bool TooDeep() const { return m_depth > kMaxNestingDepth; }

private:
    unsigned& m_depth;
};

}  // namespace

// expression: [NOT] operand {binary-operator [NOT] operand}
bool CCompiler::CompileExpression() {
    NestingLevel level(m_nestingDepth);
    if (level.TooDeep()) return ReportError(ErrorSyntax);
    OperatorStack stack;
    if (IsNotToken() && !CompileOperator(stack, true)) return false;
    if (!CompileOperand()) return false;
    while (IsOperatorToken()) {
        if (!CompileOperator(stack, false)) return false;
        if (IsNotToken() && !CompileOperator(stack, true)) return false;
        if (!CompileOperand()) return false;
    }
    EmitPendingOperators(stack);
    return true;
}

// One operator: the stacked operators that bind at least as tightly are
// written first (so equal precedences associate to the left). A NOT behind a
// binary operator applies to the operand that follows it, so it is stacked
// without writing anything.
bool CCompiler::CompileOperator(OperatorStack& stack, bool unaryExpected) {
    if (!IsOperatorToken()) return ReportError(ErrorOperatorExpected);
    const std::string token = CurrentToken();
    if (IsNotToken() && !unaryExpected) return ReportError(ErrorBinaryOperatorExpected, token);
    if (unaryExpected && !IsNotToken()) return ReportError(ErrorUnaryOperatorExpected, token);
    if (!unaryExpected) EmitOperatorsAbove(stack, GetOperatorPrecedence(token));
    stack.push_back(token);
    Advance();
    return true;
}

// Writes and removes the stacked operators, from the top down, while they bind
// at least as tightly as the given precedence.
void CCompiler::EmitOperatorsAbove(OperatorStack& stack, int precedence) {
    while (!stack.empty() && GetOperatorPrecedence(stack.back()) >= precedence) {
        m_output.push_back(GetOperatorTable().at(stack.back()).mnemonic);
        stack.pop_back();
    }
}

void CCompiler::EmitPendingOperators(OperatorStack& stack) {
    EmitOperatorsAbove(stack, kBelowEveryOperator);
}

// operand: {"+" | "-"} ( "(" expression ")" | NULL | call {suffix} |
//          variable {suffix} | number | string | resource )
bool CCompiler::CompileOperand() {
    bool negative = false;
    while (CurrentToken() == "+" || CurrentToken() == "-") {
        negative = negative != (CurrentToken() == "-");
        Advance();
    }
    if (m_tokenIndex >= m_tokens.size()) return ReportError(ErrorUnexpectedEndOfLine);
    if (negative) EmitPush(m_output, "0");

    const std::string token = CurrentToken();
    if (token == "(") {
        Advance();
        if (!CompileExpression()) return false;
        if (m_tokenIndex >= m_tokens.size()) return ReportError(ErrorUnexpectedEndOfLine);
        if (CurrentToken() != ")") return ReportError(ErrorClosingBracketExpected);
        Advance();
    } else if (lib::EqualsNoCase(token, "NULL")) {
        EmitPush(m_output, "null");
        Advance();
    } else if (IsCallToken()) {
        if (!CompileCall() || !CompilePostfix()) return false;
    } else if (IsVariableToken()) {
        if (!CompileVariableRef()) return false;
    } else if (IsNumberToken(token) || IsStringLiteralToken()) {
        EmitPush(m_output, token);
        Advance();
    } else if (IsResourceToken(token)) {
        if (!CompileResourceRef()) return false;
    } else {
        return ReportError(ErrorUnexpectedText, token);
    }
    if (negative) m_output.push_back(GetOperatorTable().at("-").mnemonic);
    return true;
}

// variable: name {suffix}, after the read test of its scope.
bool CCompiler::CompileVariableRef() {
    if (!CheckRead()) return false;
    if (!IsVariableToken()) return ReportError(ErrorVariableNameExpected);
    EmitPushRef(m_output, CurrentToken());
    Advance();
    return CompilePostfix();
}

// suffixes: {"." name | "[" expression "]"}
bool CCompiler::CompilePostfix() {
    for (;;) {
        if (CurrentToken() == ".") {
            if (!CompileMemberSuffix()) return false;
        } else if (CurrentToken() == "[") {
            if (!CompileItemSuffix()) return false;
        } else {
            return true;
        }
    }
}

bool CCompiler::CompileMemberSuffix() {
    Advance();
    if (!IsIdentifierToken()) return ReportError(ErrorMemberNameExpected);
    EmitPushMemberRef(m_output, CurrentToken());
    Advance();
    return true;
}

bool CCompiler::CompileItemSuffix() {
    Advance();
    if (!CompileExpression()) return false;
    if (CurrentToken() != "]") return ReportError(ErrorClosingSquareBracketExpected);
    EmitPushArrayItemRef(m_output);
    Advance();
    return true;
}

// resource: #"file" - the file's bytes become a global variable "$@<n>"
// that the program's first lines fill; equal contents share one variable.
bool CCompiler::CompileResourceRef() {
    const std::string fileName = UnquoteString(CurrentToken().substr(1));
    const std::string path = lib::FindFileIn(fileName, lib::GetFolder(m_filePath));
    if (path.empty()) return ReportError(ErrorResourceNotFound, fileName);
    // Read in every mode, so that a check refuses the file a build would.
    std::string bytes;
    if (!ReadNamedFile(path, fileName, ErrorResourceNotFound, bytes)) return false;
    if (!IsCodeMode()) {
        Advance();
        return true;
    }
    const std::string key = lib::Md5Hex(bytes);
    auto resource = m_resources.find(key);
    if (resource == m_resources.end()) {
        const std::string name = kResourcePrefix + std::to_string(m_resources.size());
        resource = m_resources.emplace(key, name).first;
        EmitPopRefAtFront(m_output, name);
        EmitPushData(m_output, lib::HexEncode(bytes));
    }
    EmitPushRef(m_output, resource->second);
    Advance();
    return true;
}

}  // namespace basic
