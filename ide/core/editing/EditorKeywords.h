// The words the editor colours: the language's keywords, the built-in functions (with their
// declarations for call tips) and the logical operators, as the lexer's three keyword lists.
#pragma once

#include <map>
#include <string>

namespace ide {

// Keyword list 0: the statements' words.
std::string LanguageKeywords();

// Keyword list 2: the logical operators.
std::string LogicalOperatorKeywords();

struct SBuiltinWords {
    std::string keywords;                             // keyword list 1, lower case, each name followed by a blank
    std::map<std::string, std::string> declarations;  // function name -> its declaration text
};

// The built-in functions of a fresh compiler, in the order of its function table.
SBuiltinWords BuiltinWords();

}  // namespace ide
