// Code pages: the tables, the active page and its switching, the machine's page from the
// environment, and the conversions to UTF-16 and UTF-8 and back.
#include "lib/CodePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>

namespace {

// Puts the active page back after each test.
class CodePages : public testing::Test {
protected:
    // Restoring in TearDown puts the page back even when an ASSERT ends the test early.
    void TearDown() override { lib::SetCodePage(savedPage); }
    // Captured when the fixture is built, before the test body switches pages.
    int savedPage = lib::ActiveCodePage();
};

// Sets locale variables for one test and restores them after it.
class Environment {
public:
    // Every variable in Names is saved and unset first, so only the given values are present and
    // nothing from the outer environment can decide a case.
    explicit Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const char* name : Names) {
            const char* old = std::getenv(name);
            saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        for (auto [name, value] : values) setenv(name, value, 1);
    }
    ~Environment() {
        // A variable that was absent before is unset again rather than set to an empty string.
        for (auto& [name, value] : saved) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

private:
    static constexpr const char* Names[] = {"BRAMBLY_CODEPAGE", "LC_ALL", "LC_CTYPE", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

// Builds a UTF-16 string from a list of units, so expected values can hold a 0 unit or units
// awkward to write as literals.
std::u16string Wide(std::initializer_list<char16_t> units) {
    return std::u16string(units);
}

TEST_F(CodePages, EveryPageMapsEveryUpperByteToItsOwnUnit) {
    ASSERT_EQ(lib::ByteToUnicodeTables().size(), 9u);
    for (int page = lib::FirstCodePage; page <= lib::LastCodePage; ++page) {
        const lib::ByteToUnicodeTable& forward = lib::ByteToUnicodeTables().at(page);
        const lib::UnicodeToByteTable& reverse = lib::UnicodeToByteTables().at(page);
        // Each forward table holds exactly the 128 upper bytes; bytes below 0x80 are not stored,
        // as the check below confirms.
        ASSERT_EQ(forward.size(), 128u) << page;
        ASSERT_EQ(reverse.size(), 128u) << page;  // no two bytes share a unit
        for (auto [byte, unit] : forward) {
            EXPECT_GE(static_cast<unsigned char>(byte), 0x80) << page;
            // Finding every unit in the reverse table with the same byte proves the mapping is
            // one-to-one in both directions.
            EXPECT_EQ(reverse.at(unit), byte) << page;
        }
    }
}

TEST_F(CodePages, TablesHoldWindowsUnitsIncludingUndefinedBytes) {
    struct Case {
        int page;
        unsigned char byte;
        char16_t unit;
    };
    // Bytes a page leaves undefined still get a unit of their own: either the control unit of the
    // same value (1252 byte 0x81 gives U+0081) or a private-use unit (1253 byte 0xAA gives
    // U+F8F9).
    const Case cases[] = {
        {1252, 0x80, 0x20AC}, {1252, 0x81, 0x0081}, {1252, 0xE9, 0x00E9}, {1252, 0x9D, 0x009D}, {1250, 0x8A, 0x0160},
        {1250, 0x98, 0x0098}, {1251, 0xC0, 0x0410}, {1251, 0x98, 0x0098}, {1253, 0xAA, 0xF8F9}, {1253, 0xD2, 0xF8FA},
        {1253, 0xFF, 0xF8FB}, {1253, 0xC1, 0x0391}, {1254, 0xD0, 0x011E}, {1254, 0x9E, 0x009E}, {1255, 0xCA, 0x05BA},
        {1255, 0xD9, 0xF88D}, {1255, 0xDF, 0xF893}, {1255, 0xFB, 0xF894}, {1255, 0xFF, 0xF896}, {1255, 0xE0, 0x05D0},
        {1256, 0x81, 0x067E}, {1256, 0xFF, 0x06D2}, {1257, 0xA1, 0xF8FC}, {1257, 0xA5, 0xF8FD}, {1257, 0xC0, 0x0104},
        {1258, 0xDE, 0x0303}, {1258, 0x8E, 0x008E},
    };
    // The byte is cast to char because the tables are keyed by char.
    for (const Case& c : cases)
        EXPECT_EQ(lib::ByteToUnicodeTables().at(c.page).at(static_cast<char>(c.byte)), c.unit)
            << c.page << " byte " << int(c.byte);
}

TEST_F(CodePages, ToWideStringOneUnitPerByte) {
    ASSERT_TRUE(lib::SetCodePage(1252));
    // One unit per byte: 0x41 stays 'A', 0x80 becomes U+20AC, the undefined 0x81 becomes U+0081.
    EXPECT_EQ(lib::ToWideString("A\x80\x81\xE9"), Wide({0x41, 0x20AC, 0x81, 0xE9}));
    EXPECT_EQ(lib::ToWideString(""), u"");
    EXPECT_EQ(lib::ToWideString(std::string("a\0b", 3)), Wide({'a', 0, 'b'}));
}

TEST_F(CodePages, ByteForCharacterThroughActivePage) {
    ASSERT_TRUE(lib::SetCodePage(1252));
    struct Case {
        char32_t character;
        char byte;
    };
    // Whatever the page lacks becomes '?': U+0080 has no byte on 1252 because byte 0x80 means
    // U+20AC, and a lone surrogate or a character above U+FFFF also gives '?'.
    const Case cases[] = {
        {0x41, 'A'}, {0x00, '\0'},  {0x7F, '\x7F'}, {0x20AC, '\x80'}, {0x81, '\x81'},
        {0x80, '?'}, {0x4E2D, '?'}, {0x416, '?'},   {0x1F600, '?'},   {0xD83D, '?'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lib::ByteForCharacter(c.character), c.byte) << std::hex << static_cast<std::uint32_t>(c.character);
    // The same character differs by page: U+0416 is '?' on 1252 but byte 0xC6 on 1251.
    ASSERT_TRUE(lib::SetCodePage(1251));
    EXPECT_EQ(lib::ByteForCharacter(0x416), '\xC6');
    ASSERT_TRUE(lib::SetCodePage(1253));
    EXPECT_EQ(lib::ByteForCharacter(0xF8F9), '\xAA');
}

TEST_F(CodePages, SetCodePageSwitchesTablesAndRefusesOtherPages) {
    ASSERT_TRUE(lib::SetCodePage(1252));
    // Each refused page leaves the active page and its tables unchanged, so byte 0xC0 still reads
    // as U+00C0 and not as the U+0410 of page 1251.
    for (int page : {1249, 1259, 0, -1252, 65001}) {
        EXPECT_FALSE(lib::SetCodePage(page)) << page;
        EXPECT_EQ(lib::ActiveCodePage(), 1252);
        EXPECT_EQ(lib::ToWideString("\xC0"), Wide({0x00C0}));
    }
    EXPECT_TRUE(lib::SetCodePage(1251));
    EXPECT_EQ(lib::ActiveCodePage(), 1251);
    EXPECT_EQ(lib::ToWideString("\xC0"), Wide({0x0410}));
    // Compared by address: the active tables are the very entries of the all-pages maps.
    EXPECT_EQ(&lib::ActiveByteToUnicodeTable(), &lib::ByteToUnicodeTables().at(1251));
    EXPECT_EQ(&lib::ActiveUnicodeToByteTable(), &lib::UnicodeToByteTables().at(1251));
    EXPECT_TRUE(lib::SetCodePage(1252));
    EXPECT_EQ(lib::ToWideString("\xC0"), Wide({0x00C0}));
    EXPECT_TRUE(lib::SetCodePage(1252));
    EXPECT_EQ(lib::ActiveCodePage(), 1252);
}

TEST(MachineCodePage, FromOverrideCodesetOrLanguage) {
    struct Case {
        std::initializer_list<std::pair<const char*, const char*>> environment;
        int machinePage;
        int startupPage;
    };
    // The cases show the order: the BRAMBLY_CODEPAGE override first, then LC_ALL, LC_CTYPE and
    // LANG, with an empty LC_ALL falling through to LANG. A CP or windows codeset names the page
    // itself; other codesets leave it to the language, and unknown languages, C and POSIX give
    // 1252. An override outside the tables, such as 932 or 65001, is still the machine page, but
    // start-up falls back to 1252.
    const Case cases[] = {
        {{}, 1252, 1252},
        {{{"LANG", "C"}}, 1252, 1252},
        {{{"LANG", "POSIX"}}, 1252, 1252},
        {{{"LANG", "en_US.UTF-8"}}, 1252, 1252},
        {{{"LANG", "cs_CZ.UTF-8"}}, 1250, 1250},
        {{{"LANG", "pl_PL"}}, 1250, 1250},
        {{{"LANG", "ru_RU.UTF-8"}}, 1251, 1251},
        {{{"LANG", "sr_RS@latin"}}, 1251, 1251},
        {{{"LANG", "el_GR.UTF-8"}}, 1253, 1253},
        {{{"LANG", "tr_TR.UTF-8"}}, 1254, 1254},
        {{{"LANG", "he_IL.UTF-8"}}, 1255, 1255},
        {{{"LANG", "fa_IR"}}, 1256, 1256},
        {{{"LANG", "lt_LT.UTF-8"}}, 1257, 1257},
        {{{"LANG", "vi_VN"}}, 1258, 1258},
        {{{"LANG", "ja_JP.UTF-8"}}, 1252, 1252},
        {{{"LANG", "de_DE.CP1251"}}, 1251, 1251},
        {{{"LANG", "en_US.windows-1257@euro"}}, 1257, 1257},
        {{{"LANG", "ru_RU.CP1252"}}, 1252, 1252},
        {{{"LANG", "ru_RU.CP866"}}, 1251, 1251},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_CTYPE", "pl_PL.UTF-8"}}, 1250, 1250},
        {{{"LC_ALL", "el_GR"}, {"LC_CTYPE", "pl_PL"}, {"LANG", "ru_RU"}}, 1253, 1253},
        {{{"LC_ALL", ""}, {"LANG", "ru_RU"}}, 1251, 1251},
        {{{"BRAMBLY_CODEPAGE", "1255"}, {"LANG", "ru_RU"}}, 1255, 1255},
        {{{"BRAMBLY_CODEPAGE", "932"}}, 932, 1252},
        {{{"BRAMBLY_CODEPAGE", "65001"}, {"LANG", "ru_RU"}}, 65001, 1252},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so each case's variables are restored before the next case sets
        // its own.
        Environment environment(c.environment);
        std::string shown;
        // Lists the case's variables for the failure message.
        for (auto [name, value] : c.environment) shown += std::string(name) + "=" + value + " ";
        EXPECT_EQ(lib::MachineAnsiCodePage(), c.machinePage) << shown;
        EXPECT_EQ(lib::StartupCodePage(), c.startupPage) << shown;
    }
}

TEST_F(CodePages, Utf8RoundTripOfEveryPage) {
    for (int page = lib::FirstCodePage; page <= lib::LastCodePage; ++page) {
        std::string all;
        // All 255 non-zero bytes, upper half included; they can only come back unchanged if every
        // byte has its own unit on the page.
        for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
        std::string utf8 = lib::CodePageToUtf8(all, page);
        EXPECT_EQ(lib::Utf8ToCodePage(utf8, page), all) << page;
    }
    // Byte 0xE9 becomes U+00E9, encoded C3 A9; byte 0x80 becomes U+20AC, encoded E2 82 AC.
    EXPECT_EQ(lib::CodePageToUtf8("caf\xE9 \x80", 1252), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(lib::CodePageToUtf8("\xC0", 1251), "\xD0\x90");
}

TEST_F(CodePages, Utf8ToCodePageMarksWhatThePageLacks) {
    struct Case {
        const char* utf8;
        const char* text;
    };
    const Case cases[] = {
        {"\xC3\xA9", "\xE9"},
        {"\xF0\x9F\x98\x80", "?"},  // one character above U+FFFF, one "?"
        {"a\xF0\x9F\x98\x80"
         "b",
         "a?b"},
        {"\xD0\x96", "?"},        // Cyrillic on page 1252
        {"\xE9", "?"},            // a lone lead byte
        {"\xC3", "?"},            // cut short at the end
        {"\x80x", "?x"},          // a stray continuation byte
        {"\xC0\x80", "??"},       // overlong
        {"\xED\xA0\x80", "???"},  // an encoded surrogate
        {"\xEF\xBB\xBF"
         "A",
         "?A"},  // a byte-order mark is a character
    };
    for (const Case& c : cases) EXPECT_EQ(lib::Utf8ToCodePage(c.utf8, 1252), c.text) << c.utf8;
}

}  // namespace
