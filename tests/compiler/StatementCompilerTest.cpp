// Code shapes of the control statements in Debug mode, where labels and jumps
// stand in front of the debug line of the statement that places them.
#include "tests/compiler/CompilerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using compilertest::Code;
using compilertest::Compile;
using Lines = std::deque<std::string>;

// Debug-mode code without the header and the opening "debug_file" line.
Lines DebugCode(const Lines& source) {
    // A failed compilation is reported with its result text but the code is still returned, so a
    // compile error shows up as both a failure message and a mismatched expected list.
    const compilertest::SCompilation compilation = Compile(source, basic::CompilerMode::Debug);
    EXPECT_TRUE(compilation.succeeded) << compilation.result.text;
    Lines code = Code(compilation);
    // Every Debug compilation here opens with this line naming the fixture's path, so popping it
    // lets each expected list start at the first statement's "debug_line 1".
    EXPECT_EQ(code.front(), "debug_file /work/test.bas");
    code.pop_front();
    return code;
}

TEST(StatementCompilerTest, IfElseIfElseShape) {
    const Lines source = {"$a = 1", "$b = 2", "IF $a THEN", "x = 1", "ELSEIF $b", "x = 2", "ELSE", "x = 3", "END IF"};
    // label1 is the END IF label and is allocated first, so every taken branch ends with "goto
    // label1". Each condition's "if" jumps to the next branch's label (label2 for ELSEIF, label3
    // for ELSE), placed before that branch's debug line. ELSE and END IF each leave a "null" after
    // their debug line.
    const Lines expected = {
        "debug_line 1", "pushref $a",   "push 1",       "assign",       "debug_line 2", "pushref $b",   "push 2",
        "assign",       "debug_line 3", "pushref $a",   "if label2",    "debug_line 4", "pushref x",    "push 1",
        "assign",       "goto label1",  "label label2", "debug_line 5", "pushref $b",   "if label3",    "debug_line 6",
        "pushref x",    "push 2",       "assign",       "goto label1",  "label label3", "debug_line 7", "null",
        "debug_line 8", "pushref x",    "push 3",       "assign",       "label label1", "debug_line 9", "null"};
    EXPECT_EQ(DebugCode(source), expected);
}

TEST(StatementCompilerTest, IfWithoutElsePlacesBothLabelsAtEndIf) {
    // Without ELSE, the false label (label2) and the end label (label1) both land at END IF, false
    // label first; THEN and letter case do not change the code.
    const Lines expected = {"push 1", "if label2", "label label2", "label label1", "null"};
    EXPECT_EQ(Code(Compile({"if 1 then", "end if"})), expected);
    EXPECT_EQ(Code(Compile({"IF 1", "END IF"})), expected);
}

TEST(StatementCompilerTest, ForShape) {
    // label1 is the test, label2 the step, label3 the body and label4 the end. A true test falls
    // through to "goto label4" and leaves, a false one jumps into the body. The step adds 1 to i
    // through popvar and returns to the test. "debug_line 2" is repeated before the test and the
    // step, so both count as the FOR line, and NEXT's line comes both before its jump back and
    // after the end label.
    const Lines expected = {"debug_line 1", "pushref n", "push 3",       "assign",       "debug_line 2", "pushref i",
                            "push 1",       "assign",    "label label1", "debug_line 2", "pushref n",    "pushref i",
                            "lt",           "if label3", "goto label4",  "label label2", "debug_line 2", "push 1",
                            "pushref i",    "plus",      "popvar i",     "goto label1",  "label label3", "debug_line 3",
                            "pushref i",    "pushref i", "assign",       "debug_line 4", "goto label2",  "label label4",
                            "debug_line 4"};
    EXPECT_EQ(DebugCode({"n = 3", "FOR i = 1 TO n", "i = i", "NEXT"}), expected);
}

// DOWNTO turns the comparison into "gt" and the default step into -1. An explicit STEP 2 takes the
// step's place, so no "push -1" appears, but the comparison still follows DOWNTO.
TEST(StatementCompilerTest, ForDowntoAndStep) {
    const Lines downto = Code(Compile({"FOR i = 10 DOWNTO 1", "NEXT"}));
    EXPECT_NE(std::find(downto.begin(), downto.end(), "gt"), downto.end());
    EXPECT_NE(std::find(downto.begin(), downto.end(), "push -1"), downto.end());
    const Lines step = Code(Compile({"FOR i = 10 DOWNTO 1 STEP 2", "NEXT"}));
    EXPECT_NE(std::find(step.begin(), step.end(), "gt"), step.end());
    EXPECT_EQ(std::find(step.begin(), step.end(), "push -1"), step.end());
}

TEST(StatementCompilerTest, WhileShape) {
    // label1 sits before the test and label2 after WEND; WEND's "goto label1" carries its own
    // debug line, and that line is repeated after label2.
    const Lines expected = {"debug_line 1", "pushref x",    "push 0",      "assign",       "label label1",
                            "debug_line 2", "pushref x",    "push 3",      "lt",           "if label2",
                            "debug_line 3", "pushref x",    "pushref x",   "push 1",       "plus",
                            "assign",       "debug_line 4", "goto label1", "label label2", "debug_line 4"};
    EXPECT_EQ(DebugCode({"x = 0", "WHILE x < 3", "x = x + 1", "WEND"}), expected);
}

TEST(StatementCompilerTest, ExitJumpsToTheEndOfTheNearestBlockOfItsKind) {
    const Lines code =
        Code(Compile({"WHILE 1", "FOR i = 1 TO 2", "IF 1", "EXIT FOR", "EXIT WHILE", "END IF", "NEXT", "WEND"}));
    // WHILE: label1 start, label2 end; FOR: label3-label6 (end label6).
    EXPECT_NE(std::find(code.begin(), code.end(), "goto label6"), code.end());
    // EXIT WHILE passes the enclosing FOR and IF and still reaches the WHILE's end label.
    EXPECT_NE(std::find(code.begin(), code.end(), "goto label2"), code.end());
}

TEST(StatementCompilerTest, CallStatementDropsTheResult) {
    // A function call used as a statement leaves its result on the stack, and the trailing "pop"
    // discards it.
    const Lines expected = {"push 1", "call print", "pop"};
    EXPECT_EQ(Code(Compile({"print (1)"})), expected);
}

TEST(StatementCompilerTest, ThousandsOfNestedBlocksCompileAndClose) {
    Lines source;
    const int depth = 3000;
    // Closers mirror the openers in reverse order, so each i pairs "IF 1" with "END IF" and "WHILE
    // 0" with "WEND".
    for (int i = 0; i < depth; ++i) source.push_back(i % 2 ? "WHILE 0" : "IF 1");
    for (int i = depth - 1; i >= 0; --i) source.push_back(i % 2 ? "WEND" : "END IF");
    EXPECT_TRUE(Compile(source, basic::CompilerMode::Debug).succeeded);
    // The last closer is the END IF of i = 0, so the outermost IF is left open and the compile
    // fails with result code 5.
    source.pop_back();
    EXPECT_EQ(Compile(source).result.code, 5u);
}

TEST(StatementCompilerTest, ScanModeAcceptsOtherStatementsUnread) {
    // Scan accepts an unmatched WEND and an unclosed IF, but it still reads FUNCTION headers, so a
    // header without a name fails.
    const compilertest::SCompilation scan =
        Compile({"WEND", "IF x", "FUNCTION f(a, b)", "END FUNCTION"}, basic::CompilerMode::Scan);
    EXPECT_TRUE(scan.succeeded);
    EXPECT_FALSE(Compile({"FUNCTION (a)"}, basic::CompilerMode::Scan).succeeded);
}

}  // namespace
