// The rules for a typed character.
#include "ide/core/editing/TypedCharacter.h"

#include "lib/CodePages.h"

#include <algorithm>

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

// The brackets of a text that nothing in it pairs: ")" without its "(", and "(" without its ")".
// Brackets inside texts do not count.
struct SUnpaired {
    int closers = 0;
    int openers = 0;
};
SUnpaired UnpairedParentheses(std::string_view text) {
    SUnpaired unpaired;
    bool inText = false;
    for (char c : text) {
        if (c == '"') {
            inText = !inText;
        } else if (!inText && c == '(') {
            ++unpaired.openers;
        } else if (!inText && c == ')') {
            if (unpaired.openers > 0) {
                --unpaired.openers;
            } else {
                ++unpaired.closers;
            }
        }
    }
    return unpaired;
}

// Whether the rest of the line has a ")" that nothing in front of it on the line opens.
bool HasUnopenedParenthesis(std::string_view before, std::string_view rest) {
    return UnpairedParentheses(rest).closers > UnpairedParentheses(before).openers;
}

bool HasOddQuotes(std::string_view text) {
    return std::count(text.begin(), text.end(), '"') % 2 == 1;
}

}  // namespace

bool QuoteEndsText(char before) {
    const auto byte = static_cast<unsigned char>(before);
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0x80;
}

TypedAction ActionForTypedCharacter(int ch, LineContext context, std::string_view before, std::string_view rest) {
    if (ch == '\n') return TypedAction::NewLine;
    if (context != LineContext::Code) return TypedAction::Nothing;
    const bool closerFits = CloserFitsBefore(rest.empty() ? '\0' : rest.front());
    switch (ch) {
        case '(':
            return closerFits && !HasUnopenedParenthesis(before, rest) ? TypedAction::CloseParenthesis
                                                                       : TypedAction::ParenthesisTip;
        case '[':
            return closerFits ? TypedAction::CloseSquareBracket : TypedAction::Nothing;
        case '"':
            return closerFits && !QuoteEndsText(before.empty() ? '\0' : before.back()) && !HasOddQuotes(rest)
                       ? TypedAction::CloseQuote
                       : TypedAction::Nothing;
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
