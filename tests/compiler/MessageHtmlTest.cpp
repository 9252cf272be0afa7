// The Status tab's pages: message pages by status, location links, help topic lists, and
// escaping of everything the message carries.
#include "compiler/Diagnostics.h"
#include "compiler/MessageHtml.h"

#include <gtest/gtest.h>

namespace {

using basic::SCompilerMessage;
using basic::SLocation;

// Only status, text and title are set; the location stays empty, so no location link is made.
SCompilerMessage Message(uint32_t status, std::string text = {}, std::string title = {}) {
    SCompilerMessage message;
    message.status = status;
    message.text = std::move(text);
    message.title = std::move(title);
    return message;
}

TEST(MessageHtmlTest, DefaultTitlesTextsAndColoursByStatus) {
    struct Case {
        uint32_t status;
        const char* html;
    };
    // An empty title and text fall back to defaults by status, and the colour follows the status:
    // green for Success, red for Error, none for Status. Status 7 gets an empty heading, empty
    // text and a plain font.
    const Case cases[] = {
        {basic::Success, "<h3>Success</h3><p><font color=green>Program was successfully compiled</font><br><br></p>"},
        {basic::Error, "<h3>Error</h3><p><font color=red>Unknown error</font><br><br></p>"},
        {basic::Status, "<h3>Status</h3><p><font>Unknown statue</font><br><br></p>"},
        {7, "<h3></h3><p><font></font><br><br></p>"},
    };
    for (const Case& c : cases) EXPECT_EQ(basic::FormatStatusHtml(Message(c.status)), c.html) << c.status;
    // A given title and text replace the defaults, while the colour still follows the status.
    EXPECT_EQ(basic::FormatStatusHtml(Message(basic::Success, "Program started", "Done")),
              "<h3>Done</h3><p><font color=green>Program started</font><br><br></p>");
}

TEST(MessageHtmlTest, ErrorWithLocationAndHelpTopics) {
    SCompilerMessage message =
        basic::MakeCompileError(basic::ErrorOperatorExpected, {"C:\\games\\pong.bas", 12, 5}, "");
    // The help topics follow the location under their own heading, each as a "help:" link made
    // from the topic key, with the topic title as its text.
    message.helpTopics = {basic::TopicExpression, basic::TopicOperator};
    // The link keeps the full path and the position "(12:5)", while its text shows only the file
    // name, split at the backslashes of this path.
    EXPECT_EQ(basic::FormatStatusHtml(message),
              "<h3>Error</h3><p><font color=red>" + basic::GetErrorText(basic::ErrorOperatorExpected) +
                  "</font><br><br><a href=\"location:(12:5)C:\\games\\pong.bas\">At line #12 at character #5 in file: "
                  "pong.bas</a><br></p><h4>Suggested Help Topics</h4><p><li><a href=help:expression>Expressions</a>"
                  "<li><a href=help:operator>Operators</a></p>");
}

TEST(MessageHtmlTest, LocationLinks) {
    struct Case {
        SLocation location;
        const char* html;
    };
    // A column of 0 drops the character part, and a line of 0 drops both even with a column of 4.
    // A bare file name still gets a link, and an empty file name gives no link at all. Markup
    // characters are escaped in both the href and the text, and the largest 64-bit line is printed
    // in full.
    const Case cases[] = {
        {{"/home/kim/pong.bas", 12, 5},
         "<a href=\"location:(12:5)/home/kim/pong.bas\">At line #12 at character #5 in file: pong.bas</a>"},
        {{"/home/kim/pong.bas", 3, 0}, "<a href=\"location:(3:0)/home/kim/pong.bas\">At line #3 in file: pong.bas</a>"},
        {{"/home/kim/pong.bas", 0, 4}, "<a href=\"location:(0:4)/home/kim/pong.bas\">In file: pong.bas</a>"},
        {{"pong.bas", 0, 0}, "<a href=\"location:(0:0)pong.bas\">In file: pong.bas</a>"},
        {{"", 12, 5}, ""},
        {{"/tmp/a&b/\"x\" <1>.bas", 1, 1},
         "<a href=\"location:(1:1)/tmp/a&amp;b/&quot;x&quot; &lt;1&gt;.bas\">At line #1 at character #1 in file: "
         "&quot;x&quot; &lt;1&gt;.bas</a>"},
        {{"/x.bas", 18446744073709551615u, 1},
         "<a href=\"location:(18446744073709551615:1)/x.bas\">At line #18446744073709551615 at character #1 in "
         "file: x.bas</a>"},
    };
    for (const Case& c : cases) EXPECT_EQ(basic::FormatLocationHtml(c.location), c.html) << c.location.file;
}

TEST(MessageHtmlTest, MessageTextAndTitleAreEscaped) {
    // An error text quoting an unexpected token carries markup characters.
    SCompilerMessage message = Message(basic::Error, "Unexpected text: <b>&", "A \"title\"");
    message.location = {"/p.bas", 0, 0};
    // The title and text are escaped the same way as the location, and a location at 0:0 gives
    // only "In file".
    EXPECT_EQ(basic::FormatStatusHtml(message),
              "<h3>A &quot;title&quot;</h3><p><font color=red>Unexpected text: &lt;b&gt;&amp;</font><br><br>"
              "<a href=\"location:(0:0)/p.bas\">In file: p.bas</a><br></p>");
}

}  // namespace
