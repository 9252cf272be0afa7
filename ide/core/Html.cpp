// Escaping of text put into the IDE's HTML pages: the library's one escaper, which the
// compiler's pages use as well.
#include "ide/core/Html.h"

#include "lib/Text.h"

namespace ide {

std::string HtmlEscape(std::string_view text) {
    return lib::HtmlEscape(text);
}

}  // namespace ide
