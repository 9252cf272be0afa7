// Text helpers: splitting, joining, trimming, encoding, replacing and name ordering.
#include "lib/Text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Parts = std::deque<std::string>;

// ToUpper maps only a to z; digits, space, underscore and the bytes 0xE9 and 0xFF above 0x7F come
// back unchanged, so no locale's case rules are applied.
TEST(Text, ToUpperChangesOnlyAsciiLetters) {
    EXPECT_EQ(lib::ToUpper("abc XyZ 09_\xE9\xFF"), "ABC XYZ 09_\xE9\xFF");
    EXPECT_EQ(lib::ToUpper(""), "");
}

TEST(Text, TrimRemovesSpaceTabCrLfAtBothEnds) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    // Only space, tab, CR and LF are trimmed; vertical tab and form feed count as text, so "\vx\f"
    // stays whole.
    const Case cases[] = {
        {" \t x y \r\n", "x y"}, {"x", "x"}, {"", ""}, {" \t\r\n", ""}, {"\vx\f", "\vx\f"}, {"\n\na b", "a b"},
    };
    for (const Case& c : cases) EXPECT_EQ(lib::Trim(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(Text, SplittingLines) {
    // SplitOnNewline splits only at LF and keeps a CR in its part; empty text still gives one
    // empty part, and a trailing LF gives a trailing empty part.
    EXPECT_EQ(lib::SplitOnNewline(""), Parts{""});
    EXPECT_EQ(lib::SplitOnNewline("a\n"), (Parts{"a", ""}));
    EXPECT_EQ(lib::SplitOnNewline("a\r\nb"), (Parts{"a\r", "b"}));
    EXPECT_EQ(lib::SplitLines("a\r\nb\r\n"), (Parts{"a", "b", ""}));
    // SplitLines drops every CR, so a lone CR joins its neighbours ("a\rb" gives "ab"), and
    // "\r\r\n\n" becomes "\n\n", which is three empty parts.
    EXPECT_EQ(lib::SplitLines("a\rb"), Parts{"ab"});
    EXPECT_EQ(lib::SplitLines("\r\r\n\n"), (Parts{"", "", ""}));
}

TEST(Text, SplitAtSeparator) {
    struct Case {
        const char* text;
        const char* separator;
        Parts parts;
    };
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"abc", ",", {"abc"}},
        {"", ",", {""}},
        {",a", ",", {"", "a"}},
        {"a--b--", "--", {"a", "b", ""}},
        {"aaa", "aa", {"", "a"}},  // occurrences do not overlap
        {"abc", "", {"abc"}},      // an empty separator keeps the text whole
        {"", "", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lib::Split(c.text, c.separator), c.parts) << '"' << c.text << "\" at \"" << c.separator << '"';
}

TEST(Text, JoinLinesWithCrLf) {
    EXPECT_EQ(lib::JoinLines({"a", "", "b"}), "a\r\n\r\nb");
    // No parts and one empty part both join to the empty text, so a join cannot tell the two
    // apart.
    EXPECT_EQ(lib::JoinLines({}), "");
    EXPECT_EQ(lib::JoinLines({""}), "");
    EXPECT_EQ(lib::JoinLines({"x"}), "x");
}

TEST(Text, HexEncodeUpperCase) {
    EXPECT_EQ(lib::HexEncode(std::string("\x00\x9F\xFF", 3)), "009FFF");
    EXPECT_EQ(lib::HexEncode("Az"), "417A");
    EXPECT_EQ(lib::HexEncode(""), "");
}

TEST(Text, PercentEncodeKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(lib::PercentEncode("aZ09-._~"), "aZ09-._~");
    // The explicit length 14 keeps the NUL byte; space becomes %20, and % itself is encoded as
    // %25.
    EXPECT_EQ(lib::PercentEncode(std::string("a b&c=d#e/?%\x00\xE9", 14)), "a%20b%26c%3Dd%23e%2F%3F%25%00%E9");
    EXPECT_EQ(lib::PercentEncode(""), "");
}

TEST(Text, ReplaceAllNeverSearchesInsertedText) {
    EXPECT_EQ(lib::ReplaceAll("say \"hi\"", "\"", "\"\""), "say \"\"hi\"\"");
    // Two non-overlapping matches in four quotes each give one quote, leaving two; the result is
    // not searched again.
    EXPECT_EQ(lib::ReplaceAll("\"\"\"\"", "\"\"", "\""), "\"\"");
    // Were inserted text searched again, "ab" would keep yielding new matches of "a" without end.
    EXPECT_EQ(lib::ReplaceAll("aaa", "a", "ab"), "ababab");
    EXPECT_EQ(lib::ReplaceAll("abc", "x", "y"), "abc");
    EXPECT_EQ(lib::ReplaceAll("abc", "", "y"), "abc");
    // Four million replacements in one text are made in one pass, not one shift of the rest each.
    EXPECT_EQ(lib::ReplaceAll(std::string(4 << 20, 'a'), "a", "bb"), std::string(8 << 20, 'b'));
}

TEST(Text, HtmlEscapeWritesTheFourMarkupCharactersAsReferences) {
    EXPECT_EQ(lib::HtmlEscape("if a<b & c>\"d\" then"), "if a&lt;b &amp; c&gt;&quot;d&quot; then");
    EXPECT_EQ(lib::HtmlEscape("&amp;"), "&amp;amp;");  // already escaped text is escaped again
    // The explicit length 3 keeps the NUL; the apostrophe, the NUL and 0xE9 pass through
    // unescaped.
    EXPECT_EQ(lib::HtmlEscape(std::string("'\0\xE9", 3)), std::string("'\0\xE9", 3));
    EXPECT_EQ(lib::HtmlEscape(""), "");
    EXPECT_EQ(lib::HtmlEscape("'apostrophe' stays"), "'apostrophe' stays");
}

TEST(Text, IccmpOrdersWithoutAsciiCase) {
    lib::iccmp less;
    struct Case {
        const char* a;
        const char* b;
        bool aFirst;
    };
    // Letters compare as lower case: "Z" is not before "_" because 'z' is 0x7A and '_' is 0x5F.
    // Bytes compare unsigned, so 'a' (0x61) comes before 0xE9.
    const Case cases[] = {
        {"abc", "ABD", true},   {"ABD", "abc", false}, {"Print", "PRINT", false}, {"PRINT", "Print", false},
        {"ab", "abc", true},    {"abc", "AB", false},  {"", "a", true},           {"_x", "a", true},
        {"1", "a", true},       {"A1", "b", true},     {"Z", "_", false},         {"a", "\xE9", true},
        {"\xC9", "\xE9", true},  // letters above 0x7F keep their case
    };
    for (const Case& c : cases) EXPECT_EQ(less(c.a, c.b), c.aFirst) << c.a << " < " << c.b;

    std::map<std::string, int, lib::iccmp> names;
    // iccmp makes "COUNT" equal to "Count", so this assignment overwrites the value under the
    // existing key and the map keeps one entry.
    names["Count"] = 1;
    names["COUNT"] = 2;
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(names.at("count"), 2);
}

}  // namespace
