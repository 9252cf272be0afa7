// Coloured source for the debugger's break report: token classes, the blanks and comments
// around tokens, escaping and line handling.
#include "compiler/PimCompiler.h"

#include <gtest/gtest.h>

namespace {

const std::string kKeyword = "<font color=\"#0000FF\">";
const std::string kNumber = "<font color=\"#008000\">";
const std::string kFunction = "<font color=\"#800080\">";
const std::string kString = "<font color=\"#A31515\">";
const std::string kOperator = "<font color=\"#505000\">";
const std::string kEnd = "</font>";

std::string Colour(const std::string& text) {
    return pimlib::CPimCompiler().SourceToHtml(text);
}

TEST(SourceHtmlTest, TokenClasses) {
    struct Case {
        std::string source;
        std::string html;
    };
    const Case cases[] = {
        {"IF x THEN", kKeyword + "IF" + kEnd + " x " + kKeyword + "THEN" + kEnd},
        {"y = 1.5e3", "y " + kOperator + "=" + kEnd + " " + kNumber + "1.5e3" + kEnd},
        // inf is read whole as a number here, although the compiler takes it as a variable.
        {"inf", kNumber + "inf" + kEnd},
        {"Sin(a) - 1", kFunction + "Sin" + kEnd + "(a) " + kOperator + "-" + kEnd + " " + kNumber + "1" + kEnd},
        // The quote characters of a literal are escaped like the rest of the page.
        {"s = \"it's\"", "s " + kOperator + "=" + kEnd + " " + kString + "&quot;it's&quot;" + kEnd},
        {"DrawImage(#\"ball.png\")", kFunction + "DrawImage" + kEnd + "(<font color=\"#505000\">#</font>" + kString +
                                         "&quot;ball.png&quot;" + kEnd + ")"},
        {"$score = a AND b",
         "<font color=\"#505000\">$</font>score " + kOperator + "=" + kEnd + " a " + kOperator + "AND" + kEnd + " b"},
        {"\tmember.name & \"\"", "\tmember.name " + kOperator + "&amp;" + kEnd + " " + kString + "&quot;&quot;" + kEnd},
    };
    for (const Case& c : cases) EXPECT_EQ(Colour(c.source), c.html) << c.source;
}

TEST(SourceHtmlTest, CommentsAndEscaping) {
    EXPECT_EQ(Colour("x = y < 2 ' a<b"), "x " + kOperator + "=" + kEnd + " y " + kOperator + "&lt;" + kEnd + " " +
                                             kNumber + "2" + kEnd + " <font color=\"#008000\"><i>' a&lt;b</i></font>");
    EXPECT_EQ(Colour("'only & a comment"), "<font color=\"#008000\"><i>'only &amp; a comment</i></font>");
    EXPECT_EQ(Colour("s = \"a&b<c>\" ' \"q\""), "s " + kOperator + "=" + kEnd + " " + kString +
                                                    "&quot;a&amp;b&lt;c&gt;&quot;" + kEnd +
                                                    " <font color=\"#008000\"><i>' &quot;q&quot;</i></font>");
    EXPECT_EQ(Colour("a <> b"), "a " + kOperator + "&lt;&gt;" + kEnd + " b");
}

TEST(SourceHtmlTest, LinesAndFunctionTable) {
    // Empty lines at the start leave nothing; later ones stay; CR is dropped.
    EXPECT_EQ(Colour("\r\na\r\n\r\nb"), "a\r\n\r\nb");
    EXPECT_EQ(Colour(""), "");
    // A name is a function only when the object's table holds it.
    basic::CCompiler plain;
    EXPECT_EQ(plain.SourceToHtml("Sin"), "Sin");
    plain.AddBuiltinFunctions({basic::SFunctionInfo{{}, "function Mine()", 0, "Mine"}});
    EXPECT_EQ(plain.SourceToHtml("mine"), kFunction + "mine" + kEnd);
}

}  // namespace
