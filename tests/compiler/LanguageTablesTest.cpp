// The keyword set and the operator table: their rows, and lookups that ignore case.
#include "compiler/LanguageTables.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageTablesTest, KeywordsIgnoreCaseAndExcludeOperators) {
    const basic::KeywordSet& keywords = basic::GetKeywords();
    // The words below use mixed case, so contains must ignore case; the set holds 19 words in all.
    EXPECT_EQ(keywords.size(), 19u);
    for (const char* word : {"IF", "then", "ElseIf", "downto", "Null", "use", "PROGRAM", "icon", "byref", "wend"}) {
        EXPECT_TRUE(keywords.contains(word)) << word;
    }
    // The logical operators belong to the operator table and not to the keyword set; PRINT and ASM
    // are not keywords either.
    for (const char* word : {"AND", "or", "Not", "PRINT", "ASM"}) EXPECT_FALSE(keywords.contains(word)) << word;
    // Two calls return the same address, so there is one set for the whole process.
    EXPECT_EQ(&keywords, &basic::GetKeywords());  // built once and shared
}

TEST(LanguageTablesTest, OperatorRows) {
    struct SRow {
        const char* symbol;
        int precedence;
        const char* mnemonic;
    };
    // Precedence rises from 10 for OR and AND to 60 for ^, with NOT between the logical operators
    // and the comparisons; the mixed-case symbols test lookups that ignore case.
    const SRow rows[] = {
        {"or", 10, "or"},  {"And", 10, "and"}, {"NOT", 20, "not"}, {"<", 30, "lt"},
        {"<=", 30, "lte"}, {"<>", 30, "ne"},   {">", 30, "gt"},    {">=", 30, "gte"},
        {"=", 30, "eq"},   {"+", 40, "plus"},  {"-", 40, "minus"}, {"&", 40, "concat"},
        {"*", 50, "mul"},  {"/", 50, "div"},   {"%", 50, "mod"},   {"^", 60, "pow"},
    };
    const basic::OperatorTable& table = basic::GetOperatorTable();
    EXPECT_EQ(table.size(), 16u);
    for (const SRow& row : rows) {
        ASSERT_TRUE(basic::IsOperator(row.symbol)) << row.symbol;
        EXPECT_EQ(basic::GetOperatorPrecedence(row.symbol), row.precedence) << row.symbol;
        EXPECT_EQ(table.at(row.symbol).mnemonic, row.mnemonic) << row.symbol;
    }
    // Looking up lowercase "and" gives a row whose symbol is the upper-case "AND".
    EXPECT_EQ(table.at("and").symbol, "AND");
}

TEST(LanguageTablesTest, NonOperators) {
    // Only exact symbols match, so "==" and "=<" are not operators; a precedence of 0 marks any
    // non-operator, including the empty token.
    for (const char* token : {"", "==", "=<", "(", ",", ".", "x", "XOR", "ANDx"}) {
        EXPECT_FALSE(basic::IsOperator(token)) << token;
        EXPECT_EQ(basic::GetOperatorPrecedence(token), 0) << token;
    }
}

}  // namespace
