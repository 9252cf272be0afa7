// What the editor inserts when the user presses Enter: the previous line's indentation,
// and after a line that opens a block one more tab and, below it, the block's end line.
// The editor view inserts the text at the caret and moves the caret; this part only works
// out what to insert, so it runs without a window.
#pragma once

#include <cstddef>
#include <string>

namespace ide {

// Indentation of `columns` columns as tabs of tabWidth columns followed by blanks (blanks
// only for a tab width below 1).
std::string IndentationText(int columns, int tabWidth);

// The text to insert at the start of the new line, and where the caret goes afterwards as
// a byte offset from the start of the insertion.
struct SNewLineEdit {
    std::string text;
    std::size_t caretOffset = 0;
};

// previousLine is the text of the line above the new one (its line end included or not),
// indent its indentation in columns, followingIndent that of the line below the new one
// (indent when there is none). A block opened by the previous line gets no end line when
// the following line is already indented deeper: the block has its body and end already.
SNewLineEdit NewLineEdit(const std::string& previousLine, int indent, int followingIndent, int tabWidth);

}  // namespace ide
