// The rules for a typed character: which aid runs, and the edit after "(".
#include "ide/core/editing/TypedCharacter.h"

#include "lib/CodePages.h"

#include <gtest/gtest.h>

namespace {

using ide::LineContext;
using ide::TypedAction;

TEST(TypedCharacter, ActionByCharacterAndContext) {
    struct Case {
        int ch;
        LineContext context;
        TypedAction action;
    };
    const Case cases[] = {
        {'\n', LineContext::Code, TypedAction::NewLine},
        {'\n', LineContext::Comment, TypedAction::NewLine},
        {'\n', LineContext::String, TypedAction::NewLine},
        {'(', LineContext::Code, TypedAction::CloseParenthesis},
        {'[', LineContext::Code, TypedAction::CloseSquareBracket},
        {'"', LineContext::Code, TypedAction::CloseQuote},
        {'#', LineContext::Code, TypedAction::AssetQuotes},
        {'a', LineContext::Code, TypedAction::NameCompletion},
        {'\r', LineContext::Code, TypedAction::NameCompletion},
        // Nothing inside strings (a quote that closes one among them) or comments.
        {'"', LineContext::String, TypedAction::Nothing},
        {'(', LineContext::String, TypedAction::Nothing},
        {'#', LineContext::Comment, TypedAction::Nothing},
        {'x', LineContext::Comment, TypedAction::Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(ide::ActionForTypedCharacter(c.ch, c.context, " ", ""), c.action) << c.ch;
}

// An opener gets its closer only where the line ends or a blank or a closer follows it; a quote
// behind a letter or digit ends a text.
TEST(TypedCharacter, CloserOnlyWhereNothingFollowsThatTheOpenerIsMeantFor) {
    struct Case {
        int ch;
        char before;
        char after;
        TypedAction action;
    };
    const Case cases[] = {
        {'(', 't', '\0', TypedAction::CloseParenthesis},
        {'(', ' ', ' ', TypedAction::CloseParenthesis},
        {'(', '(', ')', TypedAction::CloseParenthesis},
        {'[', 'a', ']', TypedAction::CloseSquareBracket},
        {'(', '(', ',', TypedAction::CloseParenthesis},
        {'[', ' ', '\t', TypedAction::CloseSquareBracket},
        {'"', '(', ')', TypedAction::CloseQuote},
        {'"', '\0', '\0', TypedAction::CloseQuote},
        // In front of what the opener is meant for: x = (a + b) * 2, a[1] = 5, print("Hello")
        {'(', ' ', 'a', TypedAction::ParenthesisTip},
        {'(', 'e', '"', TypedAction::ParenthesisTip},
        {'[', 'a', '1', TypedAction::Nothing},
        {'[', 'a', '(', TypedAction::Nothing},
        {'"', '(', 'H', TypedAction::Nothing},
        {'"', ' ', '"', TypedAction::Nothing},
        // Behind a letter or digit a quote ends a text: print(Hello")
        {'"', 'o', ')', TypedAction::Nothing},
        {'"', '1', '\0', TypedAction::Nothing},
        {'"', '\xC3', '\0', TypedAction::Nothing},
        {'"', '_', '\0', TypedAction::CloseQuote},
    };
    for (const Case& c : cases) {
        const std::string before(c.before ? 1 : 0, c.before);
        const std::string rest(c.after ? 1 : 0, c.after);
        EXPECT_EQ(ide::ActionForTypedCharacter(c.ch, LineContext::Code, before, rest), c.action)
            << static_cast<char>(c.ch) << " between " << c.before << " and " << c.after;
    }
}

// What the rest of the line holds: a ")" that nothing opens, an odd number of quotes.
TEST(TypedCharacter, NoCloserForWhatTheRestOfTheLineAlreadyCloses) {
    struct Case {
        int ch;
        const char* before;
        const char* rest;
        TypedAction action;
    };
    const Case cases[] = {
        // print "hi"): the "(" added after print is the one the ")" waits for.
        {'(', "print", " \"hi\")", TypedAction::ParenthesisTip},
        {'(', "x = ", " f(a))", TypedAction::ParenthesisTip},
        // A ")" that an opener in front of the caret opens is that opener's.
        {'(', "print(f", ")", TypedAction::CloseParenthesis},
        {'(', "x = ", " (a)", TypedAction::CloseParenthesis},
        {'(', "x = ", " \")\"", TypedAction::CloseParenthesis},
        {'(', "x = \"(\" + ", ")", TypedAction::ParenthesisTip},
        // print("Hello" & name & | world"): the quote opens the text that " world\"" closes.
        {'"', "print(\"Hello\" & name &", " world\")", TypedAction::Nothing},
        {'"', "x =", " & \"b\"", TypedAction::CloseQuote},
        {'"', "print(", ")", TypedAction::CloseQuote},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ide::ActionForTypedCharacter(c.ch, LineContext::Code, c.before, c.rest), c.action)
            << static_cast<char>(c.ch) << " before " << c.rest;
    }
}

TEST(TypedCharacter, ParenthesisShowsTheTipOrMovesBehindAnEmptyList) {
    const ide::CallTipMap tips = {{"DrawLine", "function DrawLine(x1, y1, x2, y2)"}, {"Redraw", "function Redraw()"}};
    struct Case {
        const char* word;
        const char* tip;
        bool caretBehindClose;
    };
    const Case cases[] = {
        {"DrawLine", "x1, y1, x2, y2", false},
        {"drawline", "", false},  // another letter case is another name
        {"Redraw", "", true},
        {"Nowhere", "", false},
        {"", "", false},  // a blank before the bracket
    };
    for (const Case& c : cases) {
        const ide::SParenthesisEdit edit = ide::ParenthesisEdit(tips, c.word);
        EXPECT_EQ(edit.tip, c.tip) << c.word;
        EXPECT_EQ(edit.caretBehindClose, c.caretBehindClose) << c.word;
    }
}

TEST(TypedCharacter, TipIsShownInUtf8) {
    ASSERT_TRUE(lib::SetCodePage(1252));
    const ide::CallTipMap tips = {{"Odd", "function Odd(caf\xE9)"}};
    EXPECT_EQ(ide::ParenthesisEdit(tips, "Odd").tip, "caf\xC3\xA9");
}

}  // namespace
