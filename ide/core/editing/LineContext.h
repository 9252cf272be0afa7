// Whether a place in a source line lies in code, in a comment or in a string literal,
// judged from the line's text before it. The editor reads that text without moving the
// caret, so the test never disturbs the user's selection.
#pragma once

#include <string_view>

namespace ide {

enum class LineContext { Code, Comment, String };

// textBefore runs from the start of the line up to (not including) the place. A double
// quote opens or closes a string; an apostrophe outside a string starts a comment.
LineContext ContextAfter(std::string_view textBefore);

// Whether the line is a REM line, whose first word is REM: the editor shows all of it as a comment.
bool IsRemarkLine(std::string_view line);

}  // namespace ide
