// Calls: argument shapes, the recorded first call and the count checks.
#include "tests/compiler/CompilerFixture.h"

#include "compiler/PimCompiler.h"

#include <gtest/gtest.h>

namespace {

using compilertest::Code;
using compilertest::Compile;
using Lines = std::deque<std::string>;

// Assigning a call's result pushes the target's reference first, then each argument in source
// order (y + 1 as its operands, then plus), then the call, then the assign; the last eight lines
// hold all of it.
TEST(CallCompilerTest, ArgumentsArePushedLeftToRight) {
    const Lines code = Code(Compile({"x = 0", "y = 0", "FUNCTION f(a, b, c)", "END FUNCTION", "z = f(1, x, y + 1)"}));
    const Lines tail(code.end() - 8, code.end());
    EXPECT_EQ(tail, (Lines{"pushref z", "push 1", "pushref x", "pushref y", "push 1", "plus", "call f", "assign"}));
}

TEST(CallCompilerTest, NestedCallsRecordInnerFirstAndKeepTheSpelling) {
    // The compiler object is used directly, so its output has no header lines.
    pimlib::CPimCompiler compiler;
    compiler.m_filePath = "/work/test.bas";
    compiler.m_lines = {"  foo(bar(1), 2)  ", "FOO(3, 4)"};
    ASSERT_TRUE(compiler.CompileLines());
    const Lines expected = {"push 1", "call bar", "push 2", "call foo", "pop", "push 3", "push 4", "call FOO", "pop"};
    EXPECT_EQ(compiler.m_output, expected);
    // Both spellings share the key "FOO"; the entry keeps the first call, as written and trimmed,
    // with column 3 after the two leading spaces.
    const basic::SFunctionInfo& first = compiler.m_calledFunctions.at("FOO");
    EXPECT_EQ(first.name, "foo");
    EXPECT_EQ(first.declaration, "foo(bar(1), 2)");
    EXPECT_EQ(first.location.line, 1u);
    EXPECT_EQ(first.location.column, 3u);
    EXPECT_EQ(first.paramCount, 2u);
}

}  // namespace
