// The comment-or-string test on a line's text.
#include "ide/core/editing/LineContext.h"

#include <gtest/gtest.h>

namespace {

TEST(LineContext, QuotesToggleStringsAndAnApostropheOutsideStartsAComment) {
    using ide::LineContext;
    struct Case {
        const char* textBefore;
        LineContext context;
    };
    // Quotes switch a string on and off. An apostrophe outside a string makes the rest of the line
    // a comment, and quotes after it no longer count. Inside a string an apostrophe is plain text.
    const Case cases[] = {
        {"", LineContext::Code},
        {"x = 1", LineContext::Code},
        {"print(\"a", LineContext::String},
        {"print(\"a\"", LineContext::Code},
        {"print(\"it's", LineContext::String},
        {"x = 1 'note", LineContext::Comment},
        {"' \"quoted", LineContext::Comment},
        {"print(\"a\" + \"b", LineContext::String},
        {"print(\"say \"\"hi", LineContext::String},  // a doubled quote stays inside
    };
    for (const Case& c : cases) EXPECT_EQ(ide::ContextAfter(c.textBefore), c.context) << c.textBefore;
}

}  // namespace
