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
    for (const Case& c : cases) EXPECT_EQ(ide::ActionForTypedCharacter(c.ch, c.context), c.action) << c.ch;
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
