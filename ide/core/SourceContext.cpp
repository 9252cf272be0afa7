// Whether a place in a line of BASIC lies in a comment, in a string or in code.
#include "ide/core/SourceContext.h"

namespace ide {

SourceContext ContextAtEnd(std::string_view lineStart) {
    bool inString = false;
    for (char c : lineStart) {
        if (c == '"') inString = !inString;
        if (c == '\'' && !inString) return SourceContext::Comment;
    }
    return inString ? SourceContext::String : SourceContext::Code;
}

}  // namespace ide
