// The compile errors' texts and help topics, and the help topic keys and titles, as
// fixed tables indexed by number; and the builders of message records from them.
#include "compiler/Diagnostics.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace basic {

namespace {

struct SHelpTopicRow {
    const char* key;
    const char* title;
};

constexpr std::array<SHelpTopicRow, 15> kHelpTopics = {{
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
}};

struct SErrorRow {
    const char* text;
    std::initializer_list<std::int32_t> topics;
};

// Row n - 1 holds error n.
const std::array<SErrorRow, 50> kErrors = {{
    {"Syntax error", {TopicExpression}},
    {"Unexpected end of line", {TopicExpression}},
    {"Resource file not found: ", {TopicResource}},
    {"Unexpected text: ", {TopicExpression}},
    {"Unexpected end of file: ", {TopicExpression}},
    {"Source file not found: ", {TopicExpression}},
    {"Function is defined with a different number of parameters: ", {TopicFunction}},
    {"Function was previously defined with a different number of parameters: ", {TopicFunction}},
    {"Function was previously called with a different number of parameters: ", {TopicFunction}},
    {"Function name expected but not found", {TopicFunction}},
    {"Function parameter expected but not found", {TopicFunction}},
    {"Function parameter name expected but not found", {TopicFunction}},
    {"Function parameters cannot have the same name: ", {TopicFunction, TopicVariable}},
    {"Unexpected END FUNCTION", {TopicFunction}},
    {"Unexpected EXIT FUNCTION", {TopicFunction}},
    {"Function is not defined: ", {TopicFunction}},
    {"Function parameter or closing bracket ')' expected but not found", {TopicFunction}},
    {"Variable name expected but not found", {TopicExpression, TopicVariable}},
    {"Member name expected but not found", {TopicExpression, TopicVariable}},
    {"Opening bracket '(' expected but not found", {TopicExpression}},
    {"Closing bracket ')' or comma ',' expected but not found", {TopicExpression}},
    {"Closing bracket ')' expected but not found", {TopicExpression}},
    {"Closing bracket ']' expected but not found", {TopicExpression, TopicArray}},
    {"Operator expected but not found", {TopicOperator, TopicExpression}},
    {"Unary operator expected but binary operator found: ", {TopicOperator, TopicExpression}},
    {"Binary operator expected but unary operator found: ", {TopicOperator, TopicExpression}},
    {"Equal '=' expected but not found", {TopicExpression, TopicVariable}},
    {"Uninitialized local variable: ", {TopicExpression, TopicVariable}},
    {"Uninitialized global variable: ", {TopicExpression, TopicVariable}},
    {"Unexpected END IF", {TopicIf}},
    {"Unexpected ELSE", {TopicIf}},
    {"Unexpected ELSEIF", {TopicIf}},
    {"Unexpected WEND", {TopicWhile}},
    {"Unexpected EXIT WHILE", {TopicWhile}},
    {"Unexpected NEXT", {TopicFor}},
    {"Unexpected EXIT FOR", {TopicFor}},
    {"TO or DOWNTO expected but not found", {TopicFor}},
    {"Program name expected but not found", {TopicProgram}},
    {"Program name should be a string in quotes", {TopicProgram, TopicValue}},
    {"Icon file path expected but not found", {TopicProgram}},
    {"Icon file path should be a string in quotes", {TopicProgram, TopicValue}},
    {"Icon file should have a .png extension", {TopicProgram}},
    {"Icon file not found: ", {TopicProgram, TopicValue}},
    {"Source file path expected but not found", {TopicUse}},
    {"Source file path should be a string in quotes", {TopicUse, TopicValue}},
    {"USE can only be placed in global scope, not inside functions, loops, conditions, etc.", {TopicUse}},
    {"FUNCTION can only be placed in global scope, not inside functions, loops, conditions, etc.", {TopicFunction}},
    {"PROGRAM can only be placed in global scope, not inside functions, loops, conditions, etc.", {TopicProgram}},
    {"Assembler code expected but not found", {TopicAsm}},
    {"Assembler code should be a string in quotes", {TopicAsm, TopicValue}},
}};

// Error codes are 1-based and row code - 1 holds each, so code 3 gives kErrors[2], "Resource file
// not found: ". Code 0 and every code above the 50 rows give null, so a new CompileError value
// needs its row at the matching position.
const SErrorRow* FindError(std::uint32_t code) {
    if (code == 0 || code > kErrors.size()) return nullptr;
    return &kErrors[code - 1];
}

// Ids index the rows directly, so the rows of kHelpTopics must stay in HelpTopic's order; e.g.
// TopicAsm (10) reads row 10, "ASM". Any id outside 0 to 14 gives null.
const SHelpTopicRow* FindHelpTopic(std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= kHelpTopics.size()) return nullptr;
    return &kHelpTopics[static_cast<std::size_t>(id)];
}

}  // namespace

// An unknown code gives an empty text instead of failing, so callers need no range check of their
// own.
std::string GetErrorText(std::uint32_t code) {
    const SErrorRow* row = FindError(code);
    return row ? row->text : std::string();
}

// Copies the row's topics into a new deque in the row's order; an unknown code gives an empty
// list.
HelpTopicList GetErrorHelpTopics(std::uint32_t code) {
    const SErrorRow* row = FindError(code);
    return row ? HelpTopicList(row->topics) : HelpTopicList();
}

// The key names the help page, while GetHelpTopicTitle gives the link text for the same row.
std::string GetHelpTopicKey(std::int32_t id) {
    const SHelpTopicRow* row = FindHelpTopic(id);
    return row ? row->key : std::string();
}

std::string GetHelpTopicTitle(std::int32_t id) {
    const SHelpTopicRow* row = FindHelpTopic(id);
    return row ? row->title : std::string();
}

// The detail is appended with no separator, so the texts that take one end in ": ". For example,
// code 16 with detail "Foo" gives "Function is not defined: Foo". The title stays empty. An
// unknown code leaves the detail alone as the text, with no help topics, but the status is still
// Error.
SCompilerMessage MakeCompileError(std::uint32_t code, const SLocation& location, const std::string& detail) {
    SCompilerMessage message;
    message.location = location;
    message.code = code;
    message.status = MessageStatus::Error;
    message.text = GetErrorText(code) + detail;
    message.helpTopics = GetErrorHelpTopics(code);
    return message;
}

SCompilerMessage MakeStatusRecord(MessageStatus status, const std::string& text, const std::string& title,
                                  HelpTopicList helpTopics) {
    SCompilerMessage message;
    message.status = status;
    message.text = text;
    message.title = title;
    message.helpTopics = std::move(helpTopics);
    return message;
}

}  // namespace basic
