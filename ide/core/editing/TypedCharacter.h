// What the editor does after a character was typed: a new line gets its indentation, an
// opening bracket or a double quote its closing partner, "#" a pair of quotes and the list
// of data files, any other character may open the list of function names. Nothing of it
// happens inside a comment or a string literal.
#pragma once

#include "ide/core/editing/CallTips.h"
#include "ide/core/editing/LineContext.h"

#include <string>
#include <string_view>

namespace ide {

enum class TypedAction {
    Nothing,
    NewLine,             // indentation and block end (NewLineEdit)
    CloseParenthesis,    // ")" and the call tip (ParenthesisEdit)
    ParenthesisTip,      // "(" where no closer fits: only the call tip
    CloseSquareBracket,  // "]", caret between the brackets
    CloseQuote,          // a second double quote, caret between the quotes
    AssetQuotes,         // two double quotes, caret between them, the data-file list
    NameCompletion,      // the function-name list once the word is long enough
};

// Whether a double quote typed right behind this character ends a text rather than opening one:
// behind a letter or a digit (bytes of UTF-8 letters included) a child closes a text whose
// opening quote is missing.
bool QuoteEndsText(char before);

// The action for the typed character ch; context is that of the text before it on its line
// (it is not looked at for a line feed). before is the text of the line in front of ch and rest the
// text of the line behind the caret. An opener gets its closer only where
// nothing follows that it could be meant for: the line's end, a blank, or a closer. A child adding a
// forgotten "(" in front of "a + b)" gets no second ")". What the rest of the line already holds
// counts too: no ")" where the rest has a ")" that nothing on the line opens, no second quote where the rest
// holds an odd number of quotes, so the quote typed closes or opens a text with one already there.
TypedAction ActionForTypedCharacter(int ch, LineContext context, std::string_view before, std::string_view rest);

// What Enter or "(" does while a completion list may be open. The list opens by itself on the
// third letter of every word, so a variable at the end of a line (size, max, len) would become a
// call if Enter took its first name, and a call of the child's own function not written yet
// ("Play(") would call a built-in ("PlaySound(") if "(" did: these keys take a name only once the
// child has moved through the list (arrow keys, Page Up/Down or mouse); otherwise they close the
// list and do what they do without one. Tab and a double click take a name at once.
enum class ListKeyAction { NoList, AcceptName, CloseList };
ListKeyAction ActionForListKey(bool listShown, bool listMovedThrough);

// After "(" typed behind word: the call tip to show (UTF-8, empty for none) and whether
// the caret goes behind the added ")" rather than between the brackets. It goes behind
// only for a known function without parameters, where there is nothing to type inside.
struct SParenthesisEdit {
    std::string tip;
    bool caretBehindClose = false;
};
SParenthesisEdit ParenthesisEdit(const CallTipMap& tips, const std::string& word);

}  // namespace ide
