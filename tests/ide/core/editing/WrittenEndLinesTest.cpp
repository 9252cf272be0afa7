// The end lines the editor wrote, with their opener lines, kept in step with the document.
#include "ide/core/editing/WrittenEndLines.h"

#include <gtest/gtest.h>

namespace {

// "while a < 3\r\n\tx = 1\r\nwend": the opener line from 0 to 11, the end line from 20 to 24.
ide::CWrittenEndLines WhileBlock() {
    ide::CWrittenEndLines lines;
    lines.Add(0, 11, 20, 4);
    return lines;
}

TEST(WrittenEndLines, EditsMoveOpenerAndEndLineEditsInsideTheEndLineForgetIt) {
    ide::CWrittenEndLines lines = WhileBlock();
    lines.Inserted(0, 2);   // a line break in front of the opener moves it down
    lines.Inserted(13, 3);  // typed on the opener line
    ASSERT_EQ(lines.EndLines().size(), 1u);
    EXPECT_EQ(lines.EndLines()[0].openerStart, 2);
    EXPECT_EQ(lines.EndLines()[0].openerEnd, 16);
    EXPECT_EQ(lines.EndLines()[0].start, 25);
    EXPECT_TRUE(lines.Holds(25, 4));
    lines.Deleted(2, 3);
    EXPECT_EQ(lines.EndLines()[0].openerStart, 2);
    EXPECT_EQ(lines.EndLines()[0].openerEnd, 13);
    EXPECT_FALSE(lines.EndLines()[0].openerRemoved);

    lines.Inserted(24, 1);  // inside the end line: the child's now
    EXPECT_TRUE(lines.EndLines().empty());
    ide::CWrittenEndLines deleted = WhileBlock();
    deleted.Deleted(19, 2);
    EXPECT_TRUE(deleted.EndLines().empty());
}

TEST(WrittenEndLines, OpenerRemovedOnlyWithALineEndBesideItsText) {
    struct Case {
        long position;
        long length;
        bool removed;
    };
    const Case cases[] = {
        {0, 13, true},                                  // the opener line with its line end
        {0, 11, false},                                 // its text only: the line is emptied, not removed
        {0, 5, false},  {4, 9, false}, {11, 2, false},  // its line end only: the next line joins it
    };
    for (const Case& c : cases) {
        ide::CWrittenEndLines lines = WhileBlock();
        lines.Deleted(c.position, c.length);
        ASSERT_EQ(lines.EndLines().size(), 1u);
        EXPECT_EQ(lines.EndLines()[0].openerRemoved, c.removed) << c.position << "+" << c.length;
        EXPECT_EQ(lines.EndLines()[0].start, 20 - c.length);
    }
    // A line above with its line end and the opener's text: removed too.
    ide::CWrittenEndLines below;
    below.Add(7, 18, 27, 4);
    below.Deleted(5, 13);
    EXPECT_TRUE(below.EndLines()[0].openerRemoved);
}

}  // namespace
