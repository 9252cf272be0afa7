// What the editor does after a character was typed: a new line gets its indentation, an
// opening bracket or a double quote its closing partner, "#" a pair of quotes and the list
// of data files, any other character may open the list of function names. Nothing of it
// happens inside a comment or a string literal.
#pragma once

#include "ide/core/CallTips.h"
#include "ide/core/LineContext.h"

#include <string>

namespace ide {

enum class TypedAction {
    Nothing,
    NewLine,             // indentation and block end (NewLineEdit)
    CloseParenthesis,    // ")" and the call tip (ParenthesisEdit)
    CloseSquareBracket,  // "]", caret between the brackets
    CloseQuote,          // a second double quote, caret between the quotes
    AssetQuotes,         // two double quotes, caret between them, the data-file list
    NameCompletion,      // the function-name list once the word is long enough
};

// The action for the typed character ch; context is that of the text before it on its line
// (it is not looked at for a line feed).
TypedAction ActionForTypedCharacter(int ch, LineContext context);

// What Enter does while a completion list is open. The list opens by itself on the third
// letter of every word, so a variable at the end of a line (size, max, len) would become a
// call if Enter took its first name: Enter takes a name only once the child has moved through
// the list (arrow keys or mouse), otherwise it closes the list and breaks the line.
enum class EnterAction { BreakLine, AcceptCompletion, CloseListAndBreakLine };
EnterAction ActionForEnter(bool listShown, bool listMovedThrough);

// After "(" typed behind word: the call tip to show (UTF-8, empty for none) and whether
// the caret goes behind the added ")" rather than between the brackets. It goes behind
// only for a known function without parameters, where there is nothing to type inside.
struct SParenthesisEdit {
    std::string tip;
    bool caretBehindClose = false;
};
SParenthesisEdit ParenthesisEdit(const CallTipMap& tips, const std::string& word);

}  // namespace ide
