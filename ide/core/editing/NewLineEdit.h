// What the editor does when the user presses Enter: the new line takes the previous line's
// indentation, and after a line that opens a block one more tab and, below it, the block's
// end line. A line that continues or ends a block (ELSE, ELSEIF, END IF, WEND, NEXT, END
// FUNCTION) first moves back to the indentation of the line that opened the block. The editor
// view makes the edits; this part only works them out, so it runs without a window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ide {

// Indentation of `columns` columns as tabs of tabWidth columns followed by blanks (blanks
// only for a tab width below 1).
std::string IndentationText(int columns, int tabWidth);

// The columns that the blanks and tabs at the start of the line take.
int IndentationOf(std::string_view line, int tabWidth);

// The edits of one Enter: the new indentation of the line above the new one when it moves
// back, the text to insert at the start of the new line, where the caret goes afterwards as a
// byte offset from the start of that insertion, and the block's end line to add below the new
// line (without its line break, which is the document's own). The end line goes behind what
// Enter carried down from the split line, so a block opened in front of a statement wraps it
// instead of cutting it off.
struct SNewLineEdit {
    std::optional<int> previousIndent;
    std::string text;
    std::size_t caretOffset = 0;
    std::string endLine;
};

// textAbove is the document's text before the new line; its last line (with its line end or
// without) is the line that Enter ended. followingIndent is the indentation of the line below
// the new one, nothing when there is none. A block opened by the previous line gets no end
// line when the following line is already indented deeper: the block has its body and end.
SNewLineEdit NewLineEdit(const std::string& textAbove, std::optional<int> followingIndent, int tabWidth);

}  // namespace ide
