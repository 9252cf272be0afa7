// Code shapes of expressions: operands, signs, suffixes, operators by
// precedence (equal precedences to the left), NOT after a binary operator,
// and embedded resources at the front of the program.
#include "tests/compiler/CompilerFixture.h"

#include "lib/CodePages.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using compilertest::Code;
using compilertest::Compile;
using Lines = std::deque<std::string>;

// The code of "x = <expression>" between "pushref x" and "assign", with
// a, b, d, e, k, i and $g assigned first.
Lines ExpressionCode(const std::string& expression) {
    // Every operand name used in the shapes is assigned first; the prelude has seven assignments.
    const Lines prelude = {"a = 0", "b = 0", "d = 0", "e = 0", "k = 0", "i = 0", "$g = 0"};
    Lines source = prelude;
    source.push_back("x = " + expression);
    const compilertest::SCompilation compilation = Compile(source);
    EXPECT_TRUE(compilation.succeeded) << expression << ": " << compilation.result.text;
    Lines code = Code(compilation);
    // Each assignment of the prelude is "pushref", "push 0", "assign".
    code.erase(code.begin(), code.begin() + 3 * prelude.size() + 1);
    // The final "assign" is checked and then removed, so only the expression's own code is
    // returned.
    EXPECT_EQ(code.back(), "assign");
    code.pop_back();
    return code;
}

// Pairs an expression with the code lines it must compile to.
struct SShape {
    std::string expression;
    Lines code;
};

TEST(ExpressionCompilerTest, ExpressionsCompileToTheirShapes) {
    // Operands come before their operator. A unary minus becomes "push 0", the operand and
    // "minus"; two minuses cancel and a unary plus leaves nothing. A sign binds tighter than ^, so
    // "-2 ^ 2" is (0-2)^2, and "2^3^2" is (2^3)^2. OR and AND share one precedence, so "a OR b AND
    // k" is (a OR b) AND k. NOT after a binary operator takes the whole comparison that follows
    // it.
    const SShape shapes[] = {
        {"42", {"push 42"}},
        {"\"say \"\"hi\"\"\"", {"push \"say \"\"hi\"\"\""}},
        {"NULL", {"push null"}},
        {"a", {"pushref a"}},
        {"$g.name[i+1]", {"pushref $g", "pushmemberref name", "pushref i", "push 1", "plus", "pusharrayitemref"}},
        {"-a", {"push 0", "pushref a", "minus"}},
        {"--a", {"pushref a"}},
        {"+a", {"pushref a"}},
        {"-(a+b)", {"push 0", "pushref a", "pushref b", "plus", "minus"}},
        {"a + b * k", {"pushref a", "pushref b", "pushref k", "mul", "plus"}},
        {"a * b + k", {"pushref a", "pushref b", "mul", "pushref k", "plus"}},
        {"NOT a AND b", {"pushref a", "not", "pushref b", "and"}},
        {"a AND NOT b = k", {"pushref a", "pushref b", "pushref k", "eq", "not", "and"}},
        {"-2 ^ 2", {"push 0", "push 2", "minus", "push 2", "pow"}},
        {"5 - -3", {"push 5", "push 0", "push 3", "minus", "minus"}},
        {"2^3^2", {"push 2", "push 3", "pow", "push 2", "pow"}},
        {"i < a * 2 + 1", {"pushref i", "pushref a", "push 2", "mul", "push 1", "plus", "lt"}},
        {"a OR b AND k", {"pushref a", "pushref b", "or", "pushref k", "and"}},
        {"a OR b + k * d < e",
         {"pushref a", "pushref b", "pushref k", "pushref d", "mul", "plus", "pushref e", "lt", "or"}},
        {"a = NOT b", {"pushref a", "pushref b", "not", "eq"}},
        {"a and b or not k", {"pushref a", "pushref b", "and", "pushref k", "not", "or"}},
        {"sin(a).m", {"pushref a", "call sin", "pushmemberref m"}},
        {"(a)", {"pushref a"}},
        {"1.5E-3 & .5", {"push 1.5E-3", "push .5", "concat"}},
    };
    // Each row is checked on its own, with the expression named in any failure.
    for (const SShape& shape : shapes) EXPECT_EQ(ExpressionCode(shape.expression), shape.code) << shape.expression;
}

TEST(ExpressionCompilerTest, NamesLikeNumberWordsAreVariables) {
    // "inf" is read as a name and not as a number, giving error 28; in "1.2.3" the number ends at
    // the second point, and the rest gives error 4, unexpected text.
    EXPECT_EQ(Compile({"x = inf"}).result.code, 28u);
    EXPECT_EQ(Compile({"x = 1.2.3"}).result.code, 4u);
}

// The IDE runs inside a user's locale; a decimal comma there must not turn
// 1.5 into unexpected text.
TEST(ExpressionCompilerTest, NumbersReadTheSameInEveryLocale) {
    // setlocale returns null when the locale is not installed, and the test is then skipped rather
    // than failed.
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    const compilertest::SCompilation compilation = Compile({"x = 1.5 + .5E+1"});
    // The C locale is restored right after compiling and before any check, so later tests run
    // under it whatever the outcome.
    setlocale(LC_NUMERIC, "C");
    EXPECT_TRUE(compilation.succeeded) << compilation.result.text;
    // Number texts pass into push lines unchanged, so ".5E+1" is not rewritten as 5.
    const Lines expected = {"pushref x", "push 1.5", "push .5E+1", "plus", "assign"};
    EXPECT_EQ(Code(compilation), expected);
}

TEST(ExpressionCompilerTest, DeepBracketsGiveAnErrorInsteadOfExhaustingTheStack) {
    // 200 levels of brackets compile, while 5000 and 100000 must give error 1 rather than crash,
    // so the depth limit lies between 200 and 5000.
    for (size_t depth : {200u, 5000u, 100000u}) {
        const std::string expression = std::string(depth, '(') + "1" + std::string(depth, ')');
        const compilertest::SCompilation compilation = Compile({"x = " + expression});
        if (depth <= 200) {
            EXPECT_TRUE(compilation.succeeded) << depth;
        } else {
            EXPECT_EQ(compilation.result.code, 1u) << depth;
        }
    }
    // Nesting through function calls counts toward the same limit: 5000 nested abs calls also give
    // error 1.
    const std::string calls = [] {
        std::string text;
        for (int i = 0; i < 5000; ++i) text += "abs(";
        return text + "1" + std::string(5000, ')');
    }();
    EXPECT_EQ(Compile({"x = " + calls}).result.code, 1u);
}

TEST(ExpressionCompilerTest, ResourcesAreEmbeddedOnceAtTheFront) {
    compilertest::ScratchFolder folder;
    folder.Write("a.txt", "AB");
    folder.Write("b.txt", "\x01\xff");
    folder.Write("copy.txt", "AB");
    const std::string main = folder.Write("main.bas", "");
    const compilertest::SCompilation compilation = Compile(
        {"x = #\"a.txt\"", "y = #\"b.txt\" & #\"copy.txt\"", "z = #\"a.txt\""}, basic::CompilerMode::Build, main);
    ASSERT_TRUE(compilation.succeeded) << compilation.result.text;
    // Resources are named $@0, $@1 in the order they are first met. copy.txt has the same bytes as
    // a.txt and reuses $@0, so identical contents are embedded once. pushdata carries the bytes as
    // hex, so "AB" is 4142. The pair for b.txt, met later, stands in front of the pair for a.txt.
    // The header names the program after main.bas without its extension.
    const Lines expected = {"#program main", "#codepage " + std::to_string(lib::ActiveCodePage()),
                            "pushdata 01FF", "popref $@1",
                            "pushdata 4142", "popref $@0",
                            "pushref x",     "pushref $@0",
                            "assign",        "pushref y",
                            "pushref $@1",   "pushref $@0",
                            "concat",        "assign",
                            "pushref z",     "pushref $@0",
                            "assign"};
    EXPECT_EQ(compilation.output, expected);
}

TEST(ExpressionCompilerTest, ResourceFirstMetInUsedFileStandsWhereItsUseStands) {
    compilertest::ScratchFolder folder;
    folder.Write("a.txt", "A");
    folder.Write("part.bas", "p = #\"a.txt\"\n");
    const std::string main = folder.Write("main.bas", "");
    const compilertest::SCompilation compilation =
        Compile({"x = 1", "USE \"part.bas\"", "y = #\"a.txt\""}, basic::CompilerMode::Build, main);
    ASSERT_TRUE(compilation.succeeded) << compilation.result.text;
    // A resource first met inside the used file has its pushdata and popref placed just before the
    // used file's code, after "x = 1", not at the front; the later use in the main file reuses
    // $@0.
    const Lines expected = {"pushref x",   "push 1", "assign",    "pushdata 41", "popref $@0", "pushref p",
                            "pushref $@0", "assign", "pushref y", "pushref $@0", "assign"};
    EXPECT_EQ(Code(compilation), expected);
}

TEST(ExpressionCompilerTest, ResourceChecksInCheckMode) {
    compilertest::ScratchFolder folder;
    const std::string main = folder.Write("main.bas", "");
    // A missing file gives error 3 even in Check mode, and a directory with a file-like name gives
    // error 3 in a build.
    EXPECT_EQ(Compile({"x = #\"gone.txt\""}, basic::CompilerMode::Check, main).result.code, 3u);
    std::filesystem::create_directory(folder.Path("dir.txt"));
    EXPECT_EQ(Compile({"x = #\"dir.txt\""}, basic::CompilerMode::Build, main).result.code, 3u);
    // A file that exists but cannot be read (no user can read the start of a
    // process's own memory, root included) is refused by a check as by a build.
    const Lines unreadable = {"x = #\"/proc/self/mem\""};
    // Check and Build must refuse the unreadable file with the same code and the same text.
    for (basic::CompilerMode mode : {basic::CompilerMode::Check, basic::CompilerMode::Build}) {
        const compilertest::SCompilation compiled = Compile(unreadable, mode, main);
        EXPECT_EQ(compiled.result.code, 3u);
        EXPECT_EQ(compiled.result.text, "Resource file cannot be read: /proc/self/mem");
    }
}

}  // namespace
