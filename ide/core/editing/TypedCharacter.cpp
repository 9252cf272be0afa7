// The rules for a typed character.
#include "ide/core/editing/TypedCharacter.h"

#include "lib/CodePages.h"

namespace ide {

TypedAction ActionForTypedCharacter(int ch, LineContext context) {
    if (ch == '\n') return TypedAction::NewLine;
    if (context != LineContext::Code) return TypedAction::Nothing;
    switch (ch) {
        case '(':
            return TypedAction::CloseParenthesis;
        case '[':
            return TypedAction::CloseSquareBracket;
        case '"':
            return TypedAction::CloseQuote;
        case '#':
            return TypedAction::AssetQuotes;
        default:
            return TypedAction::NameCompletion;
    }
}

ListKeyAction ActionForListKey(bool listShown, bool listMovedThrough) {
    if (!listShown) return ListKeyAction::NoList;
    return listMovedThrough ? ListKeyAction::AcceptName : ListKeyAction::CloseList;
}

SParenthesisEdit ParenthesisEdit(const CallTipMap& tips, const std::string& word) {
    const std::string tip = GetCallTip(tips, word);
    return SParenthesisEdit{lib::CodePageToUtf8(tip, lib::ActiveCodePage()), tip.empty() && tips.contains(word)};
}

}  // namespace ide
