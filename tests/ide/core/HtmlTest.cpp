// Escaping of page text.
#include "ide/core/Html.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlEscape, WritesMarkupCharactersAsReferences) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Only < > & and " are replaced. The apostrophe stays, and bytes above 0x7F pass through byte
    // for byte.
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"'apostrophe' stays", "'apostrophe' stays"},
        {"\xE9t\xE9", "\xE9t\xE9"},
    };
    for (const Case& c : cases) EXPECT_EQ(ide::HtmlEscape(c.text), c.escaped) << c.text;
}

}  // namespace
