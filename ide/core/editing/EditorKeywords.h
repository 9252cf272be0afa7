// The words the editor colours: the language's keywords, the built-in functions (with their
// declarations for call tips) and the logical operators, as the lexer's three keyword lists.
#pragma once

#include <map>
#include <string>

namespace ide {

// The lexer's lists are lower case, each word followed by a blank.

// Keyword list 0: the language's reserved words.
std::string LanguageKeywords();

// Keyword list 2: the operators that are words (AND, OR, NOT).
std::string LogicalOperatorKeywords();

struct SBuiltinWords {
    std::string keywords;                             // keyword list 1
    std::map<std::string, std::string> declarations;  // function name -> its declaration text
};

// The built-in functions of a fresh compiler, in the order of its function table.
SBuiltinWords BuiltinWords();

}  // namespace ide
