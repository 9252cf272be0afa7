// Tokens and their start columns for the shapes the compiler relies on, the lexical
// tests of names and literals, and lines of arbitrary bytes that must never crash or hang.
#include "compiler/Tokenizer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using basic::TokenColumns;
using basic::TokenList;

// Columns are 1-based byte offsets of each token's first byte.
struct STokenCase {
    std::string line;
    TokenList tokens;
    TokenColumns columns;
};

class TokenizeLineTest : public testing::TestWithParam<STokenCase> {};

TEST_P(TokenizeLineTest, GivesTokensAndStartColumns) {
    const STokenCase& c = GetParam();
    TokenColumns columns = {99, 98};  // cleared first
    EXPECT_EQ(basic::TokenizeLine(c.line, &columns), c.tokens);
    EXPECT_EQ(columns, c.columns);
    // The overload without a columns pointer must give the same tokens.
    EXPECT_EQ(basic::TokenizeLine(c.line), c.tokens);
}

// A tab counts as one column ("\tx=1" puts x at 2). An unclosed string runs to the end of the line
// and swallows a "'". "#" joins only a directly following quote. An exponent needs a leading
// digit, so "x1e+5" splits. "-1" is two tokens. "1.2.3" stays one token, while "a.5" gives three.
// Only "<=", "<>" and ">=" join, never "=>" or "=<". ":", "$", "!" and high bytes stay inside
// names.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizeLineTest,
    testing::Values(STokenCase{"", {}, {}}, STokenCase{" \t  \t", {}, {}}, STokenCase{"' only a comment", {}, {}},
                    STokenCase{"  x = 10", {"x", "=", "10"}, {3, 5, 7}},
                    STokenCase{"\tx=1", {"x", "=", "1"}, {2, 3, 4}},
                    STokenCase{"PRINT \"it's\" ' note", {"PRINT", "\"it's\""}, {1, 7}},
                    STokenCase{"a = \"x\"'c", {"a", "=", "\"x\""}, {1, 3, 5}},
                    STokenCase{"s = \"say \"\"hi\"\"\"", {"s", "=", "\"say \"\"hi\"\"\""}, {1, 3, 5}},
                    STokenCase{"s = \"\"", {"s", "=", "\"\""}, {1, 3, 5}},
                    STokenCase{"s = \"open ' end", {"s", "=", "\"open ' end"}, {1, 3, 5}},
                    STokenCase{"x = #\"pic.png\"", {"x", "=", "#\"pic.png\""}, {1, 3, 5}},
                    STokenCase{"x = # \"pic.png\"", {"x", "=", "#", "\"pic.png\""}, {1, 3, 5, 7}},
                    STokenCase{"ab\"c\"", {"ab", "\"c\""}, {1, 3}},
                    STokenCase{"1E+5 2.5e-3 .5", {"1E+5", "2.5e-3", ".5"}, {1, 6, 13}},
                    STokenCase{"x1e+5", {"x1e", "+", "5"}, {1, 4, 5}}, STokenCase{"1+5", {"1", "+", "5"}, {1, 2, 3}},
                    STokenCase{"-1", {"-", "1"}, {1, 2}}, STokenCase{"12.5 1.2.3", {"12.5", "1.2.3"}, {1, 6}},
                    STokenCase{"a.b", {"a", ".", "b"}, {1, 2, 3}}, STokenCase{"a.5", {"a", ".", "5"}, {1, 2, 3}},
                    STokenCase{"f(x,1)", {"f", "(", "x", ",", "1", ")"}, {1, 2, 3, 4, 5, 6}},
                    STokenCase{"a<=b", {"a", "<=", "b"}, {1, 2, 4}}, STokenCase{"a<>b", {"a", "<>", "b"}, {1, 2, 4}},
                    STokenCase{"a>=b", {"a", ">=", "b"}, {1, 2, 4}},
                    STokenCase{"a=>b", {"a", "=", ">", "b"}, {1, 2, 3, 4}}, STokenCase{"=<", {"=", "<"}, {1, 2}},
                    STokenCase{"a<b>c", {"a", "<", "b", ">", "c"}, {1, 2, 3, 4, 5}},
                    STokenCase{"x[i]&y%2^3*4/5",
                               {"x", "[", "i", "]", "&", "y", "%", "2", "^", "3", "*", "4", "/", "5"},
                               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
                    STokenCase{"a:b $x! \xe9t\xe9", {"a:b", "$x!", "\xe9t\xe9"}, {1, 5, 9}},
                    STokenCase{"x = \"a\" \"b\"", {"x", "=", "\"a\"", "\"b\""}, {1, 3, 5, 9}},
                    STokenCase{"\"", {"\""}, {1}}, STokenCase{"\"\"\"", {"\"\"\""}, {1}}, STokenCase{"<", {"<"}, {1}},
                    STokenCase{"1e", {"1e"}, {1}}, STokenCase{"e-1", {"e", "-", "1"}, {1, 2, 3}}));

TEST(TokenizerTest, ArbitraryBytesNeverCrashOrHang) {
    // A fixed seed makes any failing line reproducible.
    std::mt19937 random(1234);
    static const char kAlphabet[] = "\"'#.+-eE<>=0123456789ab $\t\r\n\x80\xff\0()[],&";
    // "sizeof - 1" drops only the terminating NUL and keeps the "\0" inside the alphabet.
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    for (int round = 0; round < 20000; ++round) {
        std::string line(random() % 40, ' ');
        for (char& c : line) c = alphabet[random() % alphabet.size()];
        TokenColumns columns;
        const TokenList tokens = basic::TokenizeLine(line, &columns);
        ASSERT_EQ(tokens.size(), columns.size());
        for (size_t i = 0; i < tokens.size(); ++i) {
            ASSERT_FALSE(tokens[i].empty());
            ASSERT_GE(columns[i], 1u);
            // Each token must be the exact bytes at its column, so tokens are slices of the line
            // and never rewritten.
            ASSERT_EQ(line.substr(columns[i] - 1, tokens[i].size()), tokens[i]) << line;
        }
    }
}

TEST(TokenizerTest, VeryLongLines) {
    constexpr size_t kLength = 200000;
    EXPECT_EQ(basic::TokenizeLine(std::string(kLength, '(')).size(), kLength);
    const TokenList unclosed = basic::TokenizeLine("\"" + std::string(kLength, 'x'));
    ASSERT_EQ(unclosed.size(), 1u);
    EXPECT_EQ(unclosed[0].size(), kLength + 1);
    // 200000 quotes read as one string: an opening quote, 99999 doubled quotes and a closing one.
    EXPECT_EQ(basic::TokenizeLine(std::string(kLength, '"')).size(), 1u);
}

TEST(TokenizerTest, IdentifiersAndVariableNames) {
    for (const char* yes : {"_x1", "Total", "x", "_"}) EXPECT_TRUE(basic::IsIdentifier(yes)) << yes;
    // Keywords are refused in any letter case, and so are non-ASCII letters, while a lone "_"
    // passes.
    for (const char* no : {"if", "Then", "and", "Or", "NOT", "1x", "", "a.b", "$x", "a b", "\xe9t\xe9"}) {
        EXPECT_FALSE(basic::IsIdentifier(no)) << no;
    }
    for (const char* yes : {"$score", "count", "$_"}) EXPECT_TRUE(basic::IsVariableName(yes)) << yes;
    // A variable name is an identifier with at most one leading "$".
    for (const char* no : {"$", "$1", "$if", "", "$$x", "while"}) EXPECT_FALSE(basic::IsVariableName(no)) << no;
}

TEST(TokenizerTest, StringLiterals) {
    for (const char* yes : {"\"\"", "\"a\"", "\"say \"\"hi\"\"\""}) EXPECT_TRUE(basic::IsStringLiteral(yes)) << yes;
    // In "\"a\"\"" the last two quotes form a doubled quote, so the literal never closes; "#"
    // before a quote is not a literal.
    for (const char* no : {"\"", "\"open", "\"a\"\"", "a\"", "", "#\"a\""}) {
        EXPECT_FALSE(basic::IsStringLiteral(no)) << no;
    }
    EXPECT_EQ(basic::UnquoteString("\"say \"\"hi\"\"\""), "say \"hi\"");
    // The content between the outer quotes is four quotes, which undouble to two.
    EXPECT_EQ(basic::UnquoteString("\"ends \"\"\"\"\""), "ends \"\"");
    EXPECT_EQ(basic::UnquoteString("\"\""), "");
    // Anything that is not a whole literal unquotes to an empty string.
    EXPECT_EQ(basic::UnquoteString("\"open"), "");
    EXPECT_EQ(basic::UnquoteString("\""), "");
    EXPECT_EQ(basic::UnquoteString("plain"), "");
}

}  // namespace
