// The comment-or-string test on the text of a line.
#include "ide/core/editing/LineContext.h"

#include "lib/EditorText.h"

#include <cctype>

namespace ide {

LineContext ContextAfter(std::string_view textBefore) {
    bool inString = false;
    for (char c : textBefore) {
        // Each quote flips the state; the first apostrophe outside a string decides Comment and
        // the quotes after it no longer matter.
        if (c == '"') {
            inString = !inString;
        } else if (c == '\'' && !inString) {
            return LineContext::Comment;
        }
    }
    return inString ? LineContext::String : LineContext::Code;
}

bool IsRemarkLine(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.size() - start < 3) return false;
    // The first word must be exactly REM in any case: "rem x" and "REM" alone count, "REMARK" does
    // not.
    const bool endsWord = line.size() - start == 3 || !std::isalnum(static_cast<unsigned char>(line[start + 3]));
    return endsWord && lib::EqualsNoCase(line.substr(start, 3), "REM");
}

}  // namespace ide
