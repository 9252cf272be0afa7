// Cuts one source line into tokens, with the 1-based byte column where each token
// starts, and tests tokens for the lexical classes of the dialect (names, variables,
// string literals). A statement never continues on the next line, so the tokenizer
// works on one line at a time and never fails.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace basic {

using TokenList = std::deque<std::string>;
using TokenColumns = std::deque<std::size_t>;

// The tokens of the line; when columns is given it is cleared and receives the start
// column of each token (a tab counts as one column). A comment ends the line.
TokenList TokenizeLine(const std::string& line, TokenColumns* columns = nullptr);

// A name: begins with a letter or "_", then letters, digits and "_"; no keyword or operator.
bool IsIdentifier(const std::string& token);

// An identifier, or "$" followed by an identifier (a global variable).
bool IsVariableName(const std::string& token);

// A complete quoted literal: at least two characters, quotes at both ends and an even
// number of quote characters.
bool IsStringLiteral(const std::string& token);

// The text between the outer quotes with each doubled quote made single; the empty
// string for a text that is not quoted at both ends.
std::string UnquoteString(const std::string& literal);

}  // namespace basic
