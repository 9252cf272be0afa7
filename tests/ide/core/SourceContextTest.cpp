// Whether a place in a line of BASIC lies in a comment, in a string or in code.
#include "ide/core/SourceContext.h"

#include <gtest/gtest.h>

namespace {

using ide::SourceContext;

TEST(SourceContext, QuotesAndApostrophesDecide) {
    const std::pair<const char*, SourceContext> cases[] = {
        {"", SourceContext::Code},
        {"x = DrawLine", SourceContext::Code},
        {"x = 1 ' a comment", SourceContext::Comment},
        {"Print(\"it's", SourceContext::String},
        {"Print(\"it's\") ", SourceContext::Code},
        {"Print(\"a\") ' it\"s", SourceContext::Comment},
    };
    for (const auto& [line, context] : cases) EXPECT_EQ(ide::ContextAtEnd(line), context) << line;
}

}  // namespace
