// The new-line edit: indentation, block bodies and block end lines.
#include "ide/core/NewLineEdit.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTabWidth = 4;

TEST(IndentationText, TabsThenBlanks) {
    struct Case {
        int columns;
        int tabWidth;
        const char* text;
    };
    const Case cases[] = {
        {0, 4, ""}, {2, 4, "  "}, {4, 4, "\t"}, {7, 4, "\t   "}, {8, 4, "\t\t"}, {3, 1, "\t\t\t"}, {3, 0, "   "},
    };
    for (const Case& c : cases) EXPECT_EQ(ide::IndentationText(c.columns, c.tabWidth), c.text) << c.columns;
}

TEST(NewLineEdit, IndentsOpensBlocksAndAddsTheirEnds) {
    struct Case {
        const char* previousLine;
        int indent;
        int followingIndent;
        const char* text;
        std::size_t caretOffset;
    };
    const Case cases[] = {
        // A block opener at the end of the text: body tab, then the end line below.
        {"  If x > 1 Then\r\n", 2, 2, "  \t\r\n  end if", 3},
        {"function Move(x)", 0, 0, "\t\r\nend function", 1},
        {"\tWHILE a < 3", 4, 4, "\t\t\r\n\twend", 2},
        {"for i = 1 to 10", 0, 0, "\t\r\nnext", 1},
        // The line below is already indented deeper: the block has its end; only the tab.
        {"  If x > 1 Then", 2, 6, "  \t", 3},
        // Not deeper (same or less): the end line is added.
        {"  If x > 1 Then", 2, 0, "  \t\r\n  end if", 3},
        // Branches get a body tab and no end line.
        {"  Else", 2, 2, "  \t", 3},
        {"ElseIf x = 2 Then", 0, 0, "\t", 1},
        // Ends of blocks and other statements keep the indentation only.
        {"  End If", 2, 2, "  ", 2},
        {"\tx = 1", 4, 4, "\t", 1},
        {"", 0, 0, "", 0},
        {"   ' If in a comment", 3, 3, "   ", 3},
        // Only the first word counts, and only as a whole word.
        {"Iffy = 2", 0, 0, "", 0},
        {"x = 1 ' for ever", 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        const ide::SNewLineEdit edit = ide::NewLineEdit(c.previousLine, c.indent, c.followingIndent, kTabWidth);
        EXPECT_EQ(edit.text, c.text) << c.previousLine;
        EXPECT_EQ(edit.caretOffset, c.caretOffset) << c.previousLine;
    }
}

}  // namespace
