// The break page: its parts in their order, and the error and function name shown as text.
#include "ide/core/debug/BreakReport.h"

#include "lib/Text.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the compiler's colouring: marks each rendered line and escapes it.
std::string Coloured(const std::string& line) {
    return "[" + lib::HtmlEscape(line) + "]";
}

TEST(BreakReportTest, AStopListsLocalsBeforeGlobals) {
    ide::SBreakState state;
    state.location = {"/p.bas", 3, 0};
    state.function = "twice";
    state.locals = {"n = 1", "s = \"a<b\""};
    state.globals = {"$g = 2"};
    EXPECT_EQ(ide::BuildBreakReport(state, "<a href=\"x\">line 3</a>", Coloured),
              "<h3>Program Interrupted</h3><p><a href=\"x\">line 3</a></p><p>In Function: twice</p>"
              "<p>Local Variables:<pre><ul><li>[n = 1]<li>[s = &quot;a&lt;b&quot;]</ul></pre></p>"
              "<p>Global Variables:<pre><ul><li>[$g = 2]</ul></pre></p>");
}

TEST(BreakReportTest, ACrashShowsItsErrorEscaped) {
    ide::SBreakState state;
    state.error = "Unexpected <b>token</b> & \"more\"";
    state.function = "f<script>";
    EXPECT_EQ(ide::BuildBreakReport(state, "", Coloured),
              "<h3>Program is About to Crash</h3><p><font color=red>Unexpected &lt;b&gt;token&lt;/b&gt; &amp; "
              "&quot;more&quot;</font></p><p></p><p>In Function: f&lt;script&gt;</p>");
}

TEST(BreakReportTest, AnEmptyStateGivesTheTitleAndAnEmptyLocation) {
    EXPECT_EQ(ide::BuildBreakReport(ide::SBreakState(), "", Coloured), "<h3>Program Interrupted</h3><p></p>");
}

}  // namespace
