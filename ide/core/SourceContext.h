// Whether a place in a line of BASIC lies in a comment, in a string or in code: F1 and the
// typing aids do nothing inside comments and strings.
#pragma once

#include <string_view>

namespace ide {

enum class SourceContext { Code, Comment, String };

// The context at the end of lineStart, the text from the start of a line up to the place.
// A double quote opens and closes a string; an apostrophe outside a string starts a comment.
SourceContext ContextAtEnd(std::string_view lineStart);

}  // namespace ide
