// The comment-or-string test on the text of a line.
#include "ide/core/editing/LineContext.h"

namespace ide {

LineContext ContextAfter(std::string_view textBefore) {
    bool inString = false;
    for (char c : textBefore) {
        if (c == '"') {
            inString = !inString;
        } else if (c == '\'' && !inString) {
            return LineContext::Comment;
        }
    }
    return inString ? LineContext::String : LineContext::Code;
}

}  // namespace ide
