// The rules for a typed character.
#include "ide/core/editing/TypedCharacter.h"

#include "lib/CodePages.h"

namespace ide {

namespace {

// What may stand behind an opener that gets its closer.
bool CloserFitsBefore(char after) {
    switch (after) {
        case '\0':
        case ' ':
        case '\t':
        case ')':
        case ']':
        case ',':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool QuoteEndsText(char before) {
    const auto byte = static_cast<unsigned char>(before);
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0x80;
}

TypedAction ActionForTypedCharacter(int ch, LineContext context, char before, char after) {
    if (ch == '\n') return TypedAction::NewLine;
    if (context != LineContext::Code) return TypedAction::Nothing;
    const bool closerFits = CloserFitsBefore(after);
    switch (ch) {
        case '(':
            return closerFits ? TypedAction::CloseParenthesis : TypedAction::ParenthesisTip;
        case '[':
            return closerFits ? TypedAction::CloseSquareBracket : TypedAction::Nothing;
        case '"':
            return closerFits && !QuoteEndsText(before) ? TypedAction::CloseQuote : TypedAction::Nothing;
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
