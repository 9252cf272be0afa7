// The new-line edit: indentation, block bodies and block end lines.
#include "ide/core/editing/NewLineEdit.h"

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

TEST(IndentationText, ColumnsOfALinesIndentation) {
    struct Case {
        const char* line;
        int columns;
    };
    const Case cases[] = {{"", 0}, {"x", 0}, {"  x", 2}, {"\tx", 4}, {"  \tx", 4}, {"\t  \t", 8}, {"\t\t", 8}};
    for (const Case& c : cases) EXPECT_EQ(ide::IndentationOf(c.line, kTabWidth), c.columns) << c.line;
}

TEST(NewLineEdit, IndentsOpensBlocksAndAddsTheirEnds) {
    struct Case {
        const char* previousLine;
        std::optional<int> followingIndent;
        const char* text;  // at the caret
        std::size_t caretOffset;
        const char* endLine = "";  // at the end of the new line
    };
    const Case cases[] = {
        // A block opener at the end of the text: body tab, then the end line below.
        {"  If x > 1 Then\r\n", std::nullopt, "  \t", 3, "  end if"},
        {"function Move(x)", 0, "\t", 1, "end function"},
        {"\tWHILE a < 3", 4, "\t\t", 2, "\twend"},
        {"for i = 1 to 10", std::nullopt, "\t", 1, "next"},
        // The line below is already indented deeper: the block has its end; only the tab.
        {"  If x > 1 Then", 6, "  \t", 3},
        // Not deeper (same or less): the end line is added.
        {"  If x > 1 Then", 0, "  \t", 3, "  end if"},
        // Branches get a body tab and no end line.
        {"  Else", 2, "  \t", 3},
        {"ElseIf x = 2 Then", 0, "\t", 1},
        // Ends of blocks and other statements keep the indentation only.
        {"  End If", 2, "  ", 2},
        {"\tx = 1", 4, "\t", 1},
        {"", std::nullopt, "", 0},
        {"   ' If in a comment", 3, "   ", 3},
        // Only the first word counts, and only as a whole word.
        {"Iffy = 2", 0, "", 0},
        {"x = 1 ' for ever", 0, "", 0},
    };
    for (const Case& c : cases) {
        const ide::SNewLineEdit edit = ide::NewLineEdit(c.previousLine, c.followingIndent, kTabWidth);
        EXPECT_EQ(edit.text, c.text) << c.previousLine;
        EXPECT_EQ(edit.caretOffset, c.caretOffset) << c.previousLine;
        EXPECT_EQ(edit.endLine, c.endLine) << c.previousLine;
        EXPECT_FALSE(edit.previousIndent) << c.previousLine;
    }
}

// A branch or end line typed at the body's depth moves back to the line that opened its block.
TEST(NewLineEdit, BranchAndEndLinesMoveBackToTheirBlock) {
    struct Case {
        const char* textAbove;  // its last line is the line Enter ended
        std::optional<int> previousIndent;
        const char* text;
    };
    const Case cases[] = {
        {"if a then\r\n\tx = 1\r\n\telse\r\n", 0, "\t"},
        {"if a then\r\n\tx = 1\r\n\tElseIf b Then\r\n", 0, "\t"},
        {"if a then\r\n\tx = 1\r\n\tend if", 0, ""},
        {"\twhile a\r\n\t\tx = 1\r\n\t\twend", 4, "\t"},
        {"for i = 1 to 3\r\n\tx = i\r\n\tnext", 0, ""},
        {"function F(a)\r\n\treturn = a\r\n\tend function", 0, ""},
        // Blocks closed inside the block are passed over; an ELSE of the same IF is no opener.
        {"if a then\r\n\twhile b\r\n\t\tx = 1\r\n\twend\r\nelseif c then\r\n\ty = 1\r\n\telse", 0, "\t"},
        {"function F()\r\n\tif a then\r\n\t\tx = 1\r\n\t\tend if", 4, "\t"},
        // Blanks count as columns, and the line moves back to them.
        {"  if a then\r\n      x = 1\r\n      else", 2, "  \t"},
    };
    for (const Case& c : cases) {
        const ide::SNewLineEdit edit = ide::NewLineEdit(c.textAbove, std::nullopt, kTabWidth);
        EXPECT_EQ(edit.previousIndent, c.previousIndent) << c.textAbove;
        EXPECT_EQ(edit.text, c.text) << c.textAbove;
    }
}

// Lines already where they belong, or without a block to belong to, stay.
TEST(NewLineEdit, LinesWithoutABlockDeeperThanThemStay) {
    const char* const cases[] = {
        "if a then\r\n\tx = 1\r\nelse",  // already at the block's depth
        "\tx = 1\r\n\telse",             // no line opens its block
        "\tend if",
        "if a then\r\n\tx = 1\r\nend if\r\n\tnext",  // its block is closed already
        "\tx = 1\r\n\texit function",
    };
    for (const char* textAbove : cases)
        EXPECT_FALSE(ide::NewLineEdit(textAbove, std::nullopt, kTabWidth).previousIndent) << textAbove;
}

}  // namespace
