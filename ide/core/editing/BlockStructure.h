// The block structure of a program's text, from the first words of its lines: the lines that
// open a block (FUNCTION, IF, WHILE, FOR), the lines that end one, and which end line closes which
// opener, paired by nesting. The editor marks the end lines it writes itself; from the structure it
// works out what its marked lines must become so that each still matches its block, and where an
// opener that nothing closes gets its end line. Lines without the mark are never changed.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace ide {

enum class BlockKind { Function, If, While, For };

// The end line the editor writes for a block: "end function", "end if", "wend" or "next".
std::string_view EndLineOf(BlockKind kind);

// What a line does to the structure, by its first word (by its second after END). Comment lines,
// REM lines and lines that start with a text do nothing.
struct SLineRole {
    enum class Role { Other, Opener, End };
    Role role = Role::Other;
    BlockKind kind = BlockKind::If;
};
SLineRole RoleOf(std::string_view line);

// Whether the line's role is still open while the child types at caretColumn: the caret stands right
// behind the word that decides it (the first word, or the word after END), "for" on its way to
// "forward"; or the child is typing a statement in front of a line's block keyword ("for i = 1 to 3"
// typed in front of "if a then", to be split off by Enter). Either counts once the caret has left.
bool RoleUndecided(std::string_view line, std::size_t caretColumn);

// The lines of the text without their line ends (CR LF or LF); a text ending in a line end has an
// empty last line.
std::vector<std::string_view> SplitIntoLines(std::string_view text);

// What the editor does to keep its end lines matched to the structure. Line numbers are those of
// the text as it is, before any of the edits.
struct SEndLineEdits {
    struct SRewrite {
        long line;
        BlockKind kind;  // the end line becomes this block's, keeping its indentation
    };
    struct SAddition {
        long below;  // the new end line goes right below this line
        BlockKind kind;
        int indent;  // columns, those of its opener
    };
    std::vector<long> removed;  // marked end lines that go, with their line break
    std::vector<SRewrite> rewritten;
    std::vector<SAddition> added;

    bool Empty() const { return removed.empty() && rewritten.empty() && added.empty(); }
};

// markedLines: the lines that carry the editor's mark, ascending; a marked line counts only while
// it reads exactly as the editor writes an end line. openersToClose: the lines, ascending, whose
// opener gets an end line when nothing closes it. Marked end lines are paired by nesting, with
// indentation breaking ties: one whose opener went (emptied, removed, turned into a statement) goes,
// one whose opener is of another kind becomes that kind's end line, and one beside an end line the
// child typed for the same block gives way to it.
SEndLineEdits SettleEndLines(const std::vector<std::string_view>& lines, const std::vector<long>& markedLines,
                             const std::vector<long>& openersToClose, int tabWidth);

// When the editor settles its end lines.
enum class SettleMoment {
    // After an edit or a move of the caret: the caret's line counts once the caret no longer stands
    // right behind its deciding word; openers get their end line once the caret has left their line.
    Typing,
    // Enter ends the caret's line: its word counts, and Enter itself gives it its end line.
    BeforeEnter,
    // Before Save, Compile, Run, Debug, Export and Share: the caret's line counts as left.
    Saving,
};

// The edits of SettleEndLines for the text with the caret at byte caret, at that moment. editedLines
// are the lines the child changed since they were last settled (ascending); those the call settles
// come back in settled (the caret's line stays edited until it is left). Nothing while the caret's
// line's role is undecided on a line the child changed.
SEndLineEdits SettleEndLinesAt(std::string_view text, std::size_t caret, const std::vector<long>& markedLines,
                               const std::vector<long>& editedLines, SettleMoment moment, int tabWidth,
                               std::vector<long>* settled);

}  // namespace ide
