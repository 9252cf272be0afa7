// Error texts and help topics as tables, and the records built from them.
#include "compiler/Diagnostics.h"

#include <gtest/gtest.h>

namespace {

using basic::HelpTopicList;

TEST(DiagnosticsTest, HelpTopicTable) {
    const std::pair<const char*, const char*> topics[] = {
        {"index", "Brambly Help"},
        {"expression", "Expressions"},
        {"function", "Functions"},
        {"variable", "Variables"},
        {"value", "Values"},
        {"array", "Arrays"},
        {"operator", "Operators"},
        {"resource", "Resources"},
        {"use", "USE"},
        {"if", "IF"},
        {"asm", "ASM"},
        {"while", "WHILE"},
        {"for", "FOR"},
        {"program", "PROGRAM"},
        {"debugger", "Debugging in Brambly"},
    };
    for (std::int32_t id = 0; id < 15; ++id) {
        EXPECT_EQ(basic::GetHelpTopicKey(id), topics[id].first) << id;
        EXPECT_EQ(basic::GetHelpTopicTitle(id), topics[id].second) << id;
    }
    for (std::int32_t id : {-1, 15, 1000}) {
        EXPECT_EQ(basic::GetHelpTopicKey(id), "") << id;
        EXPECT_EQ(basic::GetHelpTopicTitle(id), "") << id;
    }
}

TEST(DiagnosticsTest, ErrorTable) {
    struct SRow {
        std::uint32_t code;
        const char* text;
        HelpTopicList topics;
    };
    const SRow rows[] = {
        {1, "Syntax error", {1}},
        {2, "Unexpected end of line", {1}},
        {3, "Resource file not found: ", {7}},
        {4, "Unexpected text: ", {1}},
        {5, "Unexpected end of file: ", {1}},
        {6, "Source file not found: ", {1}},
        {7, "Function is defined with a different number of parameters: ", {2}},
        {8, "Function was previously defined with a different number of parameters: ", {2}},
        {9, "Function was previously called with a different number of parameters: ", {2}},
        {10, "Function name expected but not found", {2}},
        {11, "Function parameter expected but not found", {2}},
        {12, "Function parameter name expected but not found", {2}},
        {13, "Function parameters cannot have the same name: ", {2, 3}},
        {14, "Unexpected END FUNCTION", {2}},
        {15, "Unexpected EXIT FUNCTION", {2}},
        {16, "Function is not defined: ", {2}},
        {17, "Function parameter or closing bracket ')' expected but not found", {2}},
        {18, "Variable name expected but not found", {1, 3}},
        {19, "Member name expected but not found", {1, 3}},
        {20, "Opening bracket '(' expected but not found", {1}},
        {21, "Closing bracket ')' or comma ',' expected but not found", {1}},
        {22, "Closing bracket ')' expected but not found", {1}},
        {23, "Closing bracket ']' expected but not found", {1, 5}},
        {24, "Operator expected but not found", {6, 1}},
        {25, "Unary operator expected but binary operator found: ", {6, 1}},
        {26, "Binary operator expected but unary operator found: ", {6, 1}},
        {27, "Equal '=' expected but not found", {1, 3}},
        {28, "Uninitialized local variable: ", {1, 3}},
        {29, "Uninitialized global variable: ", {1, 3}},
        {30, "Unexpected END IF", {9}},
        {31, "Unexpected ELSE", {9}},
        {32, "Unexpected ELSEIF", {9}},
        {33, "Unexpected WEND", {11}},
        {34, "Unexpected EXIT WHILE", {11}},
        {35, "Unexpected NEXT", {12}},
        {36, "Unexpected EXIT FOR", {12}},
        {37, "TO or DOWNTO expected but not found", {12}},
        {38, "Program name expected but not found", {13}},
        {39, "Program name should be a string in quotes", {13, 4}},
        {40, "Icon file path expected but not found", {13}},
        {41, "Icon file path should be a string in quotes", {13, 4}},
        {42, "Icon file should have a .png extension", {13}},
        {43, "Icon file not found: ", {13, 4}},
        {44, "Source file path expected but not found", {8}},
        {45, "Source file path should be a string in quotes", {8, 4}},
        {46, "USE can only be placed in global scope, not inside functions, loops, conditions, etc.", {8}},
        {47, "FUNCTION can only be placed in global scope, not inside functions, loops, conditions, etc.", {2}},
        {48, "PROGRAM can only be placed in global scope, not inside functions, loops, conditions, etc.", {13}},
        {49, "Assembler code expected but not found", {10}},
        {50, "Assembler code should be a string in quotes", {10, 4}},
    };
    for (const SRow& row : rows) {
        EXPECT_EQ(basic::GetErrorText(row.code), row.text) << row.code;
        EXPECT_EQ(basic::GetErrorHelpTopics(row.code), row.topics) << row.code;
    }
    for (std::uint32_t code : {0u, 51u, 4000000000u}) {
        EXPECT_EQ(basic::GetErrorText(code), "") << code;
        EXPECT_TRUE(basic::GetErrorHelpTopics(code).empty()) << code;
    }
}

TEST(DiagnosticsTest, CompileErrorRecord) {
    const basic::SLocation where{"/src/game.bas", 12, 7};
    const basic::SCompilerMessage message = basic::MakeCompileError(basic::ErrorUnexpectedText, where, "ELSE");
    EXPECT_EQ(message.status, basic::MessageStatus::Error);
    EXPECT_EQ(message.code, 4u);
    EXPECT_EQ(message.text, "Unexpected text: ELSE");
    EXPECT_EQ(message.title, "");
    EXPECT_EQ(message.location.file, "/src/game.bas");
    EXPECT_EQ(message.location.line, 12u);
    EXPECT_EQ(message.location.column, 7u);
    EXPECT_EQ(message.helpTopics, HelpTopicList{basic::TopicExpression});

    const basic::SCompilerMessage duplicate = basic::MakeCompileError(basic::ErrorDuplicateParameterName, where, "x");
    ASSERT_EQ(duplicate.helpTopics.size(), 2u);
    EXPECT_EQ(basic::GetHelpTopicTitle(duplicate.helpTopics[0]), "Functions");
    EXPECT_EQ(basic::GetHelpTopicTitle(duplicate.helpTopics[1]), "Variables");
}

TEST(DiagnosticsTest, StatusRecord) {
    const basic::SCompilerMessage message =
        basic::MakeStatusRecord(basic::MessageStatus::Status, "Program stopped", "Debugging", {basic::TopicDebugger});
    EXPECT_EQ(message.status, basic::MessageStatus::Status);
    EXPECT_EQ(message.code, 0u);
    EXPECT_EQ(message.location.file, "");
    EXPECT_EQ(message.location.line, 0u);
    EXPECT_EQ(message.text, "Program stopped");
    EXPECT_EQ(message.title, "Debugging");
    EXPECT_EQ(message.helpTopics, HelpTopicList{14});
}

}  // namespace
