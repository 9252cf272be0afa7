// Editor text into code-page text: UTF-16 units and UTF-8 bytes through the active page,
// malformed UTF-8 reported, characters above U+FFFF always one "?"; MD5 in hex; names
// compared without regard to case.
#include "lib/EditorText.h"

#include "lib/CodePages.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs a test on a chosen page and puts the start-up page back afterwards.
class EditorTextTest : public testing::Test {
protected:
    void TearDown() override { lib::SetCodePage(lib::StartupCodePage()); }
    static void UsePage(int page) { ASSERT_TRUE(lib::SetCodePage(page)); }
};

TEST_F(EditorTextTest, WideToAnsiThroughTheActivePage) {
    UsePage(1252);
    EXPECT_EQ(lib::WideToAnsi(u"A\u00e9\u20ac"), "A\xe9\x80");
    EXPECT_EQ(lib::WideToAnsi(u"\u0416"), "?");
    EXPECT_EQ(lib::WideToAnsi(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(lib::WideToAnsi(u"x\U0001F600y"), "x?y");              // one character, one "?"
    EXPECT_EQ(lib::WideToAnsi(std::u16string{0xD83D, u'y'}), "?y");  // a lone surrogate
    UsePage(1251);
    EXPECT_EQ(lib::WideToAnsi(u"\u0416"), "\xc6");
}

TEST_F(EditorTextTest, Utf8ToAnsiOnPage1252) {
    UsePage(1252);
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain ASCII", "plain ASCII"},
        {"\xc3\xa9t\xc3\xa9", "\xe9t\xe9"},
        {"\xe2\x82\xac", "\x80"},
        {"\xef\xbb\xbf"
         "A",
         "?A"},                              // the byte-order mark stays, as "?"
        {"\xf0\x9f\x98\x80", "?"},           // U+1F600: one "?"
        {"\xf4\x8f\xbf\xbf", "?"},           // U+10FFFF
        {"\xc0\x80", std::string(1, '\0')},  // a longer encoding than needed passes
        {"\xed\xa0\x80", "?"},               // an encoded surrogate passes
        {"\xf8\x80\x80\x81\x81", "A"},       // five bytes, value 0x41
        {"\xd0\x96", "?"},                   // Cyrillic on a Western page
    };
    for (const auto& [utf8, expected] : cases) {
        EXPECT_EQ(lib::Utf8ToAnsi(utf8), expected) << utf8;
        EXPECT_EQ(lib::TryUtf8ToAnsi(utf8), expected) << utf8;
    }
}

TEST_F(EditorTextTest, MalformedUtf8IsReported) {
    for (const std::string bytes :
         {"\xe9", "a\x80", "\xe2\x82", "\xe2\x82\x41", "\xc3", "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80", "\xff"}) {
        EXPECT_FALSE(lib::TryUtf8ToAnsi(bytes).has_value()) << bytes;
        try {
            lib::Utf8ToAnsi(bytes);
            ADD_FAILURE() << "no exception for " << bytes;
        } catch (const std::range_error& error) {
            EXPECT_STREQ(error.what(), "bad conversion");
        }
    }
}

// A character above U+FFFF never turns into the page's character for its low 16 bits.
TEST_F(EditorTextTest, CharactersAboveTheBasicPlaneNeverBecomeAnotherCharacter) {
    UsePage(1255);
    EXPECT_EQ(lib::Utf8ToAnsi("\xef\xa2\x8d"), "\xd9");   // U+F88D is byte 0xD9 of page 1255
    EXPECT_EQ(lib::Utf8ToAnsi("\xf0\x9f\xa2\x8d"), "?");  // U+1F88D is not
    UsePage(1253);
    EXPECT_EQ(lib::Utf8ToAnsi("\xf3\xaf\xa3\xb9"), "?");  // U+EF8F9 is not byte 0xAA (U+F8F9)
    EXPECT_EQ(lib::WideToAnsi(u"\U000EF8F9"), "?");
}

TEST(Md5HexTest, Digests) {
    EXPECT_EQ(lib::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(lib::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(lib::Md5Hex(std::string("\0\xff", 2)).size(), 32u);
}

TEST(EqualsNoCaseTest, AsciiCaseOnly) {
    EXPECT_TRUE(lib::EqualsNoCase("Print", "PRINT"));
    EXPECT_TRUE(lib::EqualsNoCase("", ""));
    EXPECT_TRUE(lib::EqualsNoCase("_a1$", "_A1$"));
    EXPECT_FALSE(lib::EqualsNoCase("Print", "Print "));
    EXPECT_FALSE(lib::EqualsNoCase("\xe9", "\xc9"));  // letters beyond ASCII keep their case
    EXPECT_FALSE(lib::EqualsNoCase("[", "{"));
}

}  // namespace
