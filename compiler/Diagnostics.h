// The numbered compile errors with their fixed texts, the help topics offered under a
// message, and the functions that build message records from them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "compiler/CompilerRecords.h"

namespace basic {

using HelpTopicList = std::deque<std::int32_t>;

// Help topic ids; each has a key (the help page) and a title (the link text).
enum HelpTopic : std::int32_t {
    TopicIndex = 0,
    TopicExpression = 1,
    TopicFunction = 2,
    TopicVariable = 3,
    TopicValue = 4,
    TopicArray = 5,
    TopicOperator = 6,
    TopicResource = 7,
    TopicUse = 8,
    TopicIf = 9,
    TopicAsm = 10,
    TopicWhile = 11,
    TopicFor = 12,
    TopicProgram = 13,
    TopicDebugger = 14,
};

// Compile error numbers; GetErrorText gives each one's text.
enum CompileError : std::uint32_t {
    ErrorSyntax = 1,
    ErrorUnexpectedEndOfLine = 2,
    ErrorResourceNotFound = 3,
    ErrorUnexpectedText = 4,
    ErrorUnexpectedEndOfFile = 5,
    ErrorSourceNotFound = 6,
    ErrorParamCountDiffersFromDefinition = 7,
    ErrorParamCountDiffersFromEarlierDefinition = 8,
    ErrorParamCountDiffersFromEarlierCall = 9,
    ErrorFunctionNameExpected = 10,
    ErrorParameterExpected = 11,
    ErrorParameterNameExpected = 12,
    ErrorDuplicateParameterName = 13,
    ErrorUnexpectedEndFunction = 14,
    ErrorUnexpectedExitFunction = 15,
    ErrorFunctionNotDefined = 16,
    ErrorParameterOrClosingBracketExpected = 17,
    ErrorVariableNameExpected = 18,
    ErrorMemberNameExpected = 19,
    ErrorOpeningBracketExpected = 20,
    ErrorClosingBracketOrCommaExpected = 21,
    ErrorClosingBracketExpected = 22,
    ErrorClosingSquareBracketExpected = 23,
    ErrorOperatorExpected = 24,
    ErrorUnaryOperatorExpected = 25,
    ErrorBinaryOperatorExpected = 26,
    ErrorEqualExpected = 27,
    ErrorUninitializedLocal = 28,
    ErrorUninitializedGlobal = 29,
    ErrorUnexpectedEndIf = 30,
    ErrorUnexpectedElse = 31,
    ErrorUnexpectedElseIf = 32,
    ErrorUnexpectedWend = 33,
    ErrorUnexpectedExitWhile = 34,
    ErrorUnexpectedNext = 35,
    ErrorUnexpectedExitFor = 36,
    ErrorToOrDowntoExpected = 37,
    ErrorProgramNameExpected = 38,
    ErrorProgramNameNotQuoted = 39,
    ErrorIconPathExpected = 40,
    ErrorIconPathNotQuoted = 41,
    ErrorIconNotPng = 42,
    ErrorIconNotFound = 43,
    ErrorSourcePathExpected = 44,
    ErrorSourcePathNotQuoted = 45,
    ErrorUseOutsideGlobalScope = 46,
    ErrorFunctionOutsideGlobalScope = 47,
    ErrorProgramOutsideGlobalScope = 48,
    ErrorAsmCodeExpected = 49,
    ErrorAsmCodeNotQuoted = 50,
};

// The error's fixed text, to which the compiler appends its detail; empty for an unknown code.
std::string GetErrorText(std::uint32_t code);

// The error's help topics in the order they are offered; empty for an unknown code.
HelpTopicList GetErrorHelpTopics(std::uint32_t code);

// The topic's help page key and link title; empty for an unknown id.
std::string GetHelpTopicKey(std::int32_t id);
std::string GetHelpTopicTitle(std::int32_t id);

// An Error record: the error's text followed directly by detail, and its help topics.
SCompilerMessage MakeCompileError(std::uint32_t code, const SLocation& location, const std::string& detail);

// A record of the IDE's own outcome: no location, code 0.
SCompilerMessage MakeStatusRecord(MessageStatus status, const std::string& text, const std::string& title,
                                  HelpTopicList helpTopics);

}  // namespace basic
