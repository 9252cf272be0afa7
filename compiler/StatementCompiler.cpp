// The statement compiler: the dispatch on a line's first token, assignment,
// the call statement and the control statements IF/ELSEIF/ELSE/END IF,
// WHILE/WEND, FOR/NEXT and EXIT. Each control statement keeps its labels in
// its block of the block stack; a line always holds exactly one statement.
#include "compiler/Compiler.h"

#include "compiler/Diagnostics.h"
#include "compiler/Emitters.h"
#include "compiler/Labels.h"
#include "lib/EditorText.h"

namespace basic {

namespace {

const char* const kEndLabel = "endlabel";
const char* const kElseLabel = "elselabel";
const char* const kStartLabel = "startlabel";
const char* const kCondLabel = "condlabel";
const char* const kStepLabel = "steplabel";
const char* const kBeginLabel = "beginlabel";

bool Is(const std::string& token, const char* keyword) {
    return lib::EqualsNoCase(token, keyword);
}

}  // namespace

// statement: USE | FUNCTION | END ... | WHILE | WEND | FOR | NEXT | PROGRAM |
//            IF | ELSEIF | ELSE | EXIT | call | assignment
bool CCompiler::CompileStatement() {
    const std::string first = CurrentToken();
    if (Is(first, "USE")) return CompileUse();
    if (Is(first, "FUNCTION")) return CompileFunction();
    if (m_mode == CompilerMode::Scan) return true;
    if (Is(first, "END")) return CompileEnd();
    if (Is(first, "WHILE")) return CompileWhile();
    if (Is(first, "WEND")) return CompileWend();
    if (Is(first, "FOR")) return CompileFor();
    if (Is(first, "NEXT")) return CompileNext();
    if (Is(first, "PROGRAM")) return CompileProgram();
    if (Is(first, "IF")) return CompileIf();
    if (Is(first, "ELSEIF")) return CompileElseIf();
    if (Is(first, "ELSE")) return CompileElse();
    if (Is(first, "EXIT")) return CompileExit();
    if (IsCallToken()) return CompileCallStatement();
    if (IsVariableToken()) return CompileAssignment();
    return ReportError(ErrorVariableNameExpected);
}

// A complete statement leaves nothing behind on its line.
bool CCompiler::ExpectEndOfLine() {
    if (m_tokenIndex < m_tokens.size()) return ReportError(ErrorUnexpectedText, CurrentToken());
    return true;
}

// After an argument or a parameter: ")" ends the list, "," must be followed by another entry.
bool CCompiler::ExpectListSeparator() {
    if (CurrentToken() != ")" && CurrentToken() != ",") return ReportError(ErrorClosingBracketOrCommaExpected);
    if (CurrentToken() == ",") {
        Advance();
        if (CurrentToken() == ")") return ReportError(ErrorParameterExpected);
    }
    return true;
}

// assignment: variable {suffix} "=" expression
bool CCompiler::CompileAssignment() {
    MarkAssigned();
    if (!CompileVariableRef()) return false;
    if (CurrentToken() != "=") return ReportError(ErrorEqualExpected);
    Advance();
    if (!CompileExpression()) return false;
    EmitAssign(m_output);
    return ExpectEndOfLine();
}

// call statement: name "(" [arguments] ")"; the result is dropped.
bool CCompiler::CompileCallStatement() {
    if (!CompileCall()) return false;
    EmitPop(m_output);
    return ExpectEndOfLine();
}

// ---- IF ----------------------------------------------------------------------

// IF condition [THEN]
bool CCompiler::CompileIf() {
    PushBlock(BlockKind::If);
    TopBlock().labels[kEndLabel] = NewLabel();
    TopBlock().labels[kElseLabel] = NewLabel();
    return CompileBranchCondition();
}

// The rest of an IF or ELSEIF line: condition [THEN]; a false condition jumps
// to the block's current else label.
bool CCompiler::CompileBranchCondition() {
    Advance();
    if (!CompileExpression()) return false;
    if (Is(CurrentToken(), "THEN")) Advance();
    EmitIf(m_output, TopBlock().labels[kElseLabel]);
    return ExpectEndOfLine();
}

// ELSEIF and ELSE end the branch before them: it jumps to the end of the IF,
// and the false condition of that branch lands here. Both go in front of this
// line's debug marker. Fails with the statement's own error when the top block
// is no IF or already had its ELSE.
bool CCompiler::LeaveIfBranch(uint32_t unexpectedError) {
    if (TopBlock().kind != BlockKind::If || TopBlock().labels[kElseLabel].empty()) return ReportError(unexpectedError);
    std::map<std::string, std::string>& labels = TopBlock().labels;
    EmitGotoBeforeDebugLines(m_output, labels[kEndLabel]);
    EmitLabelBeforeDebugLines(m_output, labels[kElseLabel]);
    return true;
}

// ELSEIF condition [THEN]
bool CCompiler::CompileElseIf() {
    if (!LeaveIfBranch(ErrorUnexpectedElseIf)) return false;
    TopBlock().labels[kElseLabel] = NewLabel();
    return CompileBranchCondition();
}

// ELSE
bool CCompiler::CompileElse() {
    if (!LeaveIfBranch(ErrorUnexpectedElse)) return false;
    EmitNull(m_output);
    TopBlock().labels[kElseLabel].clear();
    Advance();
    return ExpectEndOfLine();
}

// END IF | END FUNCTION
bool CCompiler::CompileEnd() {
    Advance();
    if (Is(CurrentToken(), "IF")) return CompileEndIf();
    if (Is(CurrentToken(), "FUNCTION")) return CompileEndFunction();
    return ReportError(ErrorUnexpectedText, CurrentToken());
}

bool CCompiler::CompileEndIf() {
    if (TopBlock().kind != BlockKind::If) return ReportError(ErrorUnexpectedEndIf);
    std::map<std::string, std::string>& labels = TopBlock().labels;
    if (!labels[kElseLabel].empty()) EmitLabelBeforeDebugLines(m_output, labels[kElseLabel]);
    EmitLabelBeforeDebugLines(m_output, labels[kEndLabel]);
    EmitNull(m_output);
    PopBlock();
    Advance();
    return ExpectEndOfLine();
}

// ---- WHILE -------------------------------------------------------------------

// WHILE condition
bool CCompiler::CompileWhile() {
    PushBlock(BlockKind::While);
    TopBlock().labels[kStartLabel] = NewLabel();
    TopBlock().labels[kEndLabel] = NewLabel();
    EmitLabelBeforeDebugLines(m_output, TopBlock().labels[kStartLabel]);
    Advance();
    if (!CompileExpression()) return false;
    EmitIf(m_output, TopBlock().labels[kEndLabel]);
    return ExpectEndOfLine();
}

// WEND
bool CCompiler::CompileWend() {
    return CloseLoop(BlockKind::While, ErrorUnexpectedWend, kStartLabel);
}

// WEND and NEXT: jump back to the loop's repeat label, then end the loop. The
// top block must be the loop of the given kind, else the statement's own error.
bool CCompiler::CloseLoop(BlockKind kind, uint32_t unexpectedError, const char* repeatLabel) {
    if (TopBlock().kind != kind) return ReportError(unexpectedError);
    EmitGoto(m_output, TopBlock().labels[repeatLabel]);
    EmitLabel(m_output, TopBlock().labels[kEndLabel]);
    EmitDebugLineInDebugMode();
    PopBlock();
    Advance();
    return ExpectEndOfLine();
}

// ---- FOR ---------------------------------------------------------------------

// FOR name "=" start (TO | DOWNTO) limit [STEP step]
// The limit and the step are evaluated again in every pass.
bool CCompiler::CompileFor() {
    PushBlock(BlockKind::For);
    for (const char* role : {kCondLabel, kStepLabel, kBeginLabel, kEndLabel}) TopBlock().labels[role] = NewLabel();
    const std::map<std::string, std::string> labels = TopBlock().labels;

    Advance();
    if (PeekNextToken() != "=") return ReportError(ErrorEqualExpected);
    const std::string name = CurrentToken();
    if (IsVariableToken()) MarkAssigned();
    if (!CompileVariableRef()) return false;
    Advance();
    if (!CompileExpression()) return false;
    EmitAssign(m_output);

    EmitLabel(m_output, labels.at(kCondLabel));
    EmitDebugLineInDebugMode();
    const bool countsUp = Is(CurrentToken(), "TO");
    if (!countsUp && !Is(CurrentToken(), "DOWNTO")) return ReportError(ErrorToOrDowntoExpected);
    Advance();
    if (!CompileExpression()) return false;
    EmitPushRef(m_output, name);
    if (countsUp)
        EmitLt(m_output);
    else
        EmitGt(m_output);
    EmitIf(m_output, labels.at(kBeginLabel));
    EmitGoto(m_output, labels.at(kEndLabel));

    EmitLabel(m_output, labels.at(kStepLabel));
    EmitDebugLineInDebugMode();
    if (m_tokenIndex >= m_tokens.size()) {
        EmitPush(m_output, countsUp ? "1" : "-1");
    } else {
        if (!Is(CurrentToken(), "STEP")) return ReportError(ErrorUnexpectedText, CurrentToken());
        Advance();
        if (!CompileExpression()) return false;
    }
    EmitPushRef(m_output, name);
    EmitPlus(m_output);
    EmitPopVar(m_output, name);
    EmitGoto(m_output, labels.at(kCondLabel));
    EmitLabel(m_output, labels.at(kBeginLabel));
    return ExpectEndOfLine();
}

// NEXT (takes no variable name)
bool CCompiler::CompileNext() {
    return CloseLoop(BlockKind::For, ErrorUnexpectedNext, kStepLabel);
}

// ---- EXIT --------------------------------------------------------------------

// EXIT (FUNCTION | FOR | WHILE): jump to the end of the nearest such block.
bool CCompiler::CompileExit() {
    Advance();
    const std::string word = CurrentToken();
    BlockKind kind;
    uint32_t notInsideError;
    if (Is(word, "FUNCTION")) {
        kind = BlockKind::Function;
        notInsideError = ErrorUnexpectedExitFunction;
    } else if (Is(word, "FOR")) {
        kind = BlockKind::For;
        notInsideError = ErrorUnexpectedExitFor;
    } else if (Is(word, "WHILE")) {
        kind = BlockKind::While;
        notInsideError = ErrorUnexpectedExitWhile;
    } else {
        return ReportError(ErrorUnexpectedText, word);
    }
    for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block) {
        if (block->kind == kind) {
            EmitGoto(m_output, block->labels[kEndLabel]);
            Advance();
            return ExpectEndOfLine();
        }
    }
    return ReportError(notInsideError);
}

}  // namespace basic
