// Shapes of FUNCTION and END FUNCTION, the scope rules, and the debug lines
// that keep the main program under its own file after a function that opens
// a file or follows a USE.
#include "tests/compiler/CompilerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using compilertest::Code;
using compilertest::Compile;
using Lines = std::deque<std::string>;

TEST(FunctionsTest, HeaderBindsParametersLastFirst) {
    const Lines source = {"x = 0", "FUNCTION f(a, b BYREF)", "f = a", "END FUNCTION"};
    const Lines build = {"pushref x", "push 0",    "assign", "function f",   "null",      "popref b", "popvar a",
                         "pushref f", "pushref a", "assign", "label label1", "pushref f", "return"};
    EXPECT_EQ(Code(Compile(source)), build);
    const Lines debug = {"debug_file /work/test.bas",
                         "debug_line 1",
                         "pushref x",
                         "push 0",
                         "assign",
                         "function f",
                         "debug_line 2",
                         "debug_file /work/test.bas",
                         "null",
                         "popref b",
                         "popvar a",
                         "debug_line 3",
                         "pushref f",
                         "pushref a",
                         "assign",
                         "debug_line 4",
                         "label label1",
                         "debug_line 4",
                         "pushref f",
                         "return",
                         "debug_file /work/test.bas"};
    EXPECT_EQ(Code(Compile(source, basic::CompilerMode::Debug)), debug);
}

TEST(FunctionsTest, CheckModeWritesNoBindings) {
    const Lines code = Code(Compile({"FUNCTION f(a)", "END FUNCTION"}, basic::CompilerMode::Check));
    EXPECT_EQ(std::count(code.begin(), code.end(), "popvar a"), 0);
}

TEST(FunctionsTest, FunctionOpeningTheFileLeavesTheMainProgramItsDebugFile) {
    const Lines code = Code(Compile({"FUNCTION f()", "END FUNCTION", "x = 1"}, basic::CompilerMode::Debug));
    const Lines expected = {"function f",
                            "debug_file /work/test.bas",
                            "debug_line 1",
                            "debug_file /work/test.bas",
                            "null",
                            "debug_line 2",
                            "label label1",
                            "debug_line 2",
                            "pushref f",
                            "return",
                            "debug_file /work/test.bas",
                            "debug_line 3",
                            "pushref x",
                            "push 1",
                            "assign"};
    EXPECT_EQ(code, expected);
}

TEST(FunctionsTest, EmptyParameterLists) {
    EXPECT_TRUE(Compile({"FUNCTION f()", "END FUNCTION"}).succeeded);
    EXPECT_TRUE(Compile({"FUNCTION f( )", "END FUNCTION"}).succeeded);
}

TEST(FunctionsTest, BuiltinEventHandlerMayBeDefinedWithItsCount) {
    EXPECT_TRUE(Compile({"FUNCTION OnMouseDown(x, y)", "END FUNCTION"}).succeeded);
    const compilertest::SCompilation wrong = Compile({"FUNCTION OnMouseDown(x)", "END FUNCTION"});
    EXPECT_EQ(wrong.result.text,
              "Function was previously defined with a different number of parameters: function OnMouseDown(x, y)");
}

TEST(FunctionsTest, ScopesFollowTextOrder) {
    // Assigned only inside an IF branch, read after END IF.
    EXPECT_TRUE(Compile({"IF 1", "y = 1", "END IF", "x = y"}).succeeded);
    // Main-program names are seen after the function definitions too.
    EXPECT_TRUE(Compile({"y = 1", "FUNCTION f()", "END FUNCTION", "x = y"}).succeeded);
    // A function reads its parameters and its own assignments; "$" names anywhere.
    EXPECT_TRUE(Compile({"FUNCTION f(a)", "b = a", "f = b + $g", "END FUNCTION", "$g = 1"}).succeeded);
    // x = x + 1 as the first use is accepted: the name is assigned before its right side.
    EXPECT_TRUE(Compile({"x = x + 1"}).succeeded);
}

// Every name in a deeply nested block finds its scope without walking the blocks above it:
// 300,000 nested blocks compiled in quadratic time would not end within the test's time-out.
TEST(FunctionsTest, DeeplyNestedBlocksCompileInLinearTime) {
    constexpr int kDepth = 300000;
    for (const char* opener : {"IF x THEN", "FOR i = 1 TO 2", "WHILE x"}) {
        std::deque<std::string> lines = {"FUNCTION f(x)"};
        for (int i = 0; i < kDepth; ++i) lines.push_back(opener);
        lines.push_back("y = x");
        for (int i = 0; i < kDepth; ++i)
            lines.push_back(opener[0] == 'I' ? "END IF" : opener[0] == 'F' ? "NEXT" : "WEND");
        lines.push_back("END FUNCTION");
        EXPECT_TRUE(Compile(lines, basic::CompilerMode::Check).succeeded) << opener;
    }
}

TEST(FunctionsTest, SecondProgramStatementReplacesTheName) {
    EXPECT_EQ(Compile({"PROGRAM \"One\"", "PROGRAM \"Two\""}).programName, "Two");
    EXPECT_EQ(Compile({"x = 1"}).programName, "test");
}

}  // namespace
