// The block structure: line roles, the word still being typed, and what becomes of the editor's
// marked end lines and of openers that nothing closes.
#include "ide/core/editing/BlockStructure.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr int kTabWidth = 4;

TEST(BlockStructure, RolesByTheFirstWordAndEndsSecond) {
    using Role = ide::SLineRole::Role;
    using Kind = ide::BlockKind;
    struct Case {
        const char* line;
        Role role;
        Kind kind = Kind::If;
    };
    const Case cases[] = {
        {"if a then", Role::Opener, Kind::If},
        {"\tWHILE a < 3", Role::Opener, Kind::While},
        {"For i = 1 to 3", Role::Opener, Kind::For},
        {"function Jump()", Role::Opener, Kind::Function},
        {"if(a) then", Role::Opener, Kind::If},
        {"  end  If", Role::End, Kind::If},
        {"END FUNCTION", Role::End, Kind::Function},
        {"wend ' loop", Role::End, Kind::While},
        {"Next", Role::End, Kind::For},
        // Words that only begin like one, statements, comments and texts.
        {"forward = 10", Role::Other},
        {"iffy = 1", Role::Other},
        {"wendy = 2", Role::Other},
        {"end", Role::Other},
        {"end iffy", Role::Other},
        {"funtion Jump()", Role::Other},
        {"' if a then", Role::Other},
        {"rem while a", Role::Other},
        {"REM", Role::Other},
        {"\"for\"", Role::Other},
        {"x = 1 ' for ever", Role::Other},
        {"else", Role::Other},
        {"", Role::Other},
    };
    for (const Case& c : cases) {
        const ide::SLineRole role = ide::RoleOf(c.line);
        EXPECT_EQ(role.role, c.role) << c.line;
        if (c.role != Role::Other) {
            EXPECT_EQ(role.kind, c.kind) << c.line;
        }
    }
}

TEST(BlockStructure, TheRoleCountsOnceTheCaretLeavesTheWordThatDecidesIt) {
    struct Case {
        const char* line;
        std::size_t caret;
        bool beingTyped;
    };
    const Case cases[] = {
        {"for", 3, true},
        {"forward", 7, true},
        {"forward ", 8, false},
        {"for i = 1", 9, false},
        {"\twhile", 6, true},
        {"while", 2, false},
        {"", 0, false},
        {"end", 3, true},
        {"end ", 4, true},
        {"end i", 5, true},
        {"end if", 6, true},
        {"end if", 2, false},
        {"end if ", 7, false},
        // A statement typed in front of a block's keyword, to be split off by Enter.
        {"for i = 1 to 3if a then", 14, true},
        {"x = 1while a", 5, true},
        {"\tif a then", 1, false},
        {"x = 1y = 2", 5, false},
        {"x = 1 ' if", 5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ide::RoleUndecided(c.line, c.caret), c.beingTyped) << c.line;
}

TEST(BlockStructure, LinesSplitAtEitherLineEnd) {
    const std::vector<std::string_view> lines = ide::SplitIntoLines("a\r\nb\nc\r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], "c");
    EXPECT_EQ(lines[3], "");
}

// The edits as text: "-3" removes line 3, "3=wend" rewrites it, "+3:0:next" adds below line 3.
std::string Describe(const ide::SEndLineEdits& edits) {
    std::ostringstream out;
    for (long line : edits.removed) out << '-' << line << ' ';
    for (const auto& rewrite : edits.rewritten) out << rewrite.line << '=' << ide::EndLineOf(rewrite.kind) << ' ';
    for (const auto& add : edits.added)
        out << '+' << add.below << ':' << add.indent << ':' << ide::EndLineOf(add.kind) << ' ';
    return out.str();
}

// A text, its marked lines and the openers to close, and the edits the structure asks for.
struct SSettleCase {
    const char* text;
    std::vector<long> marked;
    std::vector<long> toClose;
    const char* edits;
};

template <std::size_t N>
void ExpectEdits(const SSettleCase (&cases)[N]) {
    for (const SSettleCase& c : cases)
        EXPECT_EQ(Describe(ide::SettleEndLines(ide::SplitIntoLines(c.text), c.marked, c.toClose, kTabWidth)), c.edits)
            << c.text;
}

TEST(BlockStructure, MarkedEndLinesFollowTheirBlocks) {
    const SSettleCase cases[] = {
        // Matched by nesting: nothing to do.
        {"while a\r\n\tx = 1\r\nwend", {2}, {}, ""},
        {"for i = 1 to 3\r\n\tif a then\r\n\t\tx = 1\r\n\tend if\r\nnext", {3, 4}, {}, ""},
        // The opener turned into another block's, or into a statement, or gone.
        {"if a < 3 then\r\n\tx = 1\r\nwend", {2}, {}, "2=end if "},
        {"forward = 10\r\n\tx = 1\r\nwend", {2}, {}, "-2 "},
        {"\r\n\tx = 1\r\nwend", {2}, {}, "-2 "},
        {"\tx = 1\r\nwend", {1}, {}, "-1 "},
        {"function F()\r\n\tx = 1\r\nnext", {2}, {}, "2=end function "},
        // Nested: the inner opener gone takes its own end line, not the outer one.
        {"while a\r\n\t\tx\r\n\tend if\r\nwend", {2, 3}, {}, "-2 "},
        {"for i = 1 to 3\r\n\tif b then\r\n\t\tx\r\n\tend if\r\nwend", {3, 4}, {}, "4=next "},
        // An inner opener gone: its own end line goes, not the outer block's below it.
        {"if a then\r\n\t\r\n\t\tx = 1\r\n\tend if\r\n\ty = 2\r\nend if", {3, 5}, {}, "-3 "},
        // An opener indented with Tab, its end line not: still its end line.
        {"\tif a then\r\n\t\twhile a\r\nend if", {2}, {}, ""},
        {"\tif a then\r\n\t\twhile a\r\nend if", {2}, {1}, "+1:8:wend "},
        // An opener typed in front of a block: the block keeps its end line.
        {"for i = 1 to 3\r\n\tif a then\r\n\tx = 1\r\nend if", {3}, {}, ""},
        // Only marked lines change, and only while they read as the editor wrote them.
        {"forward = 10\r\n\tx = 1\r\nwend", {}, {}, ""},
        {"forward = 10\r\n\tx = 1\r\nwend ' loop", {2}, {}, ""},
        {"forward = 10\r\n\tx = 1\r\nWEND", {2}, {}, ""},
        {"if a then\r\n\tx = 1\r\nwend", {1}, {}, ""},
        // Comments and texts open nothing.
        {"' while a\r\n\tx = 1\r\nwend", {2}, {}, "-2 "},
        {"rem if a then\r\n\tx = 1\r\nend if", {2}, {}, "-2 "},
        {"while a\r\n\tx = \"for\" ' if\r\nwend", {2}, {}, ""},
        // A child's end line of another kind closes nothing the marked line needs.
        {"if a then\r\nnext\r\n\r\nend if", {3}, {}, ""},
        // A child's end line beside the marked one of the same block takes its place.
        {"if a then\r\n\tx = 1\r\n\tend if\r\nend if", {3}, {}, "-3 "},
        {"if a then\r\n\tx = 1\r\nend if\r\nEND IF", {2}, {}, "-2 "},
        {"function F()\r\n\tif a then\r\n\t\tx = 1\r\n\t\tend if\r\n\tend if\r\nend function", {4, 5}, {}, "-4 "},
        // ... but not an end line of a block closed already, nor one of another block.
        {"if a then\r\n\tif b then\r\n\t\tx = 1\r\n\tend if\r\nend if", {4}, {}, ""},
        {"while a\r\n\tx = 1\r\n\tend if\r\nwend", {3}, {}, ""},
    };
    ExpectEdits(cases);
}

TEST(BlockStructure, AnOpenerNothingClosesGetsItsEndLineBelowItsBody) {
    const SSettleCase cases[] = {
        {"while a < 3", {}, {0}, "+0:0:wend "},
        {"while a < 3\r\n\tx = 1\r\n\ty = 2\r\nz = 3", {}, {0}, "+2:0:wend "},
        {"\tfor i = 1 to 3\r\n\t\tx = i\r\n\r\n\ty = 2", {}, {0}, "+1:4:next "},
        {"function Jump()\r\nx = 1", {}, {0}, "+0:0:end function "},
        // Below the blocks that open in its body, also where their end line stands less deep.
        {"for i = 1 to 3\r\n\tif a then\r\n\tx = 1\r\nend if\r\ny = 2", {3}, {0}, "+3:0:next "},
        // Closed already, or no opener: nothing.
        {"while a\r\nwend", {}, {0}, ""},
        {"x = 1", {}, {0}, ""},
        {"if a then\r\n\tx = 1\r\nend if", {}, {1}, ""},
        // A child's end line of another block closes nothing.
        {"while a < 3\r\n\tx = 1\r\nend if", {}, {0}, "+1:0:wend "},
    };
    ExpectEdits(cases);
}

// The moments: a word being typed on a line the child changed counts only once the caret has left
// it, or at Save; an opener gets its end line once its line is left, at Save also the caret's own.
TEST(BlockStructure, SettlingWaitsForTheWordBeingTypedAndTheLineBeingLeft) {
    using Moment = ide::SettleMoment;
    struct Case {
        const char* text;  // the caret at |
        std::vector<long> marked;
        std::vector<long> edited;
        Moment moment;
        const char* edits;
        std::vector<long> settled;
    };
    const Case cases[] = {
        {"for|\r\n\tx = 1\r\nwend", {2}, {0}, Moment::Typing, "", {}},
        {"for|\r\n\tx = 1\r\nwend", {2}, {}, Moment::Typing, "2=next ", {}},
        {"for|\r\n\tx = 1\r\nwend", {2}, {0}, Moment::BeforeEnter, "2=next ", {}},
        {"for|\r\n\tx = 1\r\nwend", {2}, {0}, Moment::Saving, "2=next ", {0}},
        {"for \r\n\tx = 1|", {}, {0}, Moment::Typing, "+1:0:next ", {0}},
        {"for |\r\n\tx = 1", {}, {0}, Moment::Typing, "", {}},
        {"for |\r\n\tx = 1", {}, {0}, Moment::Saving, "+1:0:next ", {0}},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        const std::size_t caret = text.find('|');
        text.erase(caret, 1);
        std::vector<long> settled;
        EXPECT_EQ(Describe(ide::SettleEndLinesAt(text, caret, c.marked, c.edited, c.moment, kTabWidth, &settled)),
                  c.edits)
            << c.text;
        EXPECT_EQ(settled, c.settled) << c.text;
    }
}

}  // namespace
