// Escaping of text put into the IDE's HTML pages: program text, file names and server answers
// become plain text in the page, never markup.
#pragma once

#include <string>
#include <string_view>

namespace ide {

// The text with & < > " written as character references; fit for element text and for
// attribute values in double quotes.
std::string HtmlEscape(std::string_view text);

}  // namespace ide
