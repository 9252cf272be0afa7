// The code-page tables, the active page and the conversions through them. The tables are
// built from the generated unit lists on first use; the active page is chosen from the
// machine's locale while the program's static objects are initialised.
#include "lib/CodePages.h"

#include "lib/CodePageUnits.h"
#include "lib/NumberText.h"
#include "lib/Text.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace lib {

namespace {

// Bytes from this value up are looked up in a page's table, and bytes below it stand for the
// character of the same value; ByteIn, UnitIn and CharactersMissingFrom all use this split.
constexpr char16_t FirstUpperByte = 0x80;
constexpr char MissingCharacter = '?';

// Only the nine pages 1250-1258 have tables. Any number outside that range is refused by
// SetCodePage and replaced by StartupCodePage.
bool IsCodePage(int page) {
    return page >= FirstCodePage && page <= LastCodePage;
}

// The active page and pointers to its two tables, so that they can be swapped together in one
// assignment. The pointers aim into the function-local static maps, which live until the program
// ends.
struct ActiveState {
    int page;
    const ByteToUnicodeTable* forward;
    const UnicodeToByteTable* reverse;
};

// The at calls throw std::out_of_range for a page without tables, so callers check IsCodePage
// first.
ActiveState StateFor(int page) {
    return {page, &ByteToUnicodeTables().at(page), &UnicodeToByteTables().at(page)};
}

ActiveState& Active() {
    // A function-local static is initialised on its first call, so the machine's page is read
    // once. The tables it points into are themselves built lazily on that same call, which keeps
    // it independent of the order in which static objects are initialised.
    static ActiveState state = StateFor(StartupCodePage());
    return state;
}

// Chooses the start-up page before main runs, as the program's static objects are made.
[[maybe_unused]] const int StartupSelection = ActiveCodePage();

// The page Windows gives a system locale of this language; 1252 for all others.
int PageForLanguage(const std::string& language) {
    // The lookup is case-sensitive on the bare language code, so "C", "POSIX" or "de" all fall
    // back to DefaultCodePage.
    static const std::map<std::string, int> Pages = {
        {"cs", 1250}, {"pl", 1250}, {"sk", 1250}, {"hu", 1250}, {"hr", 1250}, {"sl", 1250}, {"ro", 1250},
        {"sq", 1250}, {"bs", 1250}, {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251},
        {"sr", 1251}, {"kk", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"he", 1255}, {"ar", 1256},
        {"fa", 1256}, {"ur", 1256}, {"et", 1257}, {"lv", 1257}, {"lt", 1257}, {"vi", 1258}};
    auto found = Pages.find(language);
    return found == Pages.end() ? DefaultCodePage : found->second;
}

// The page a locale name (language[_territory][.codeset][@modifier]) stands for.
int PageForLocale(const std::string& locale) {
    std::size_t dot = locale.find('.');
    if (dot != std::string::npos) {
        // The codeset runs from after the dot up to an '@' or the end. Without '@', find gives
        // npos, and substr clips the too-large length to the string's end. For example,
        // "ru_RU.cp1251@x" gives "CP1251" and then page 1251.
        std::string codeset = ToUpper(locale.substr(dot + 1, locale.find('@', dot) - dot - 1));
        for (const char* prefix : {"CP", "WINDOWS-"}) {
            std::string name(prefix);
            if (codeset.starts_with(name)) {
                // Only a number inside 1250-1258 is taken from the codeset. For instance
                // "de_DE.UTF-8" matches neither prefix and falls through to the language.
                int page = TextToInt(codeset.substr(name.size()));
                if (IsCodePage(page)) return page;
            }
        }
    }
    // The language is the text before the first '_', '.' or '@'. For example "pl_PL.UTF-8" gives
    // "pl" and page 1250.
    return PageForLanguage(locale.substr(0, locale.find_first_of("_.@")));
}

// An unset variable reads as empty, which MachineAnsiCodePage treats as absent.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Callers pass values up to U+FFFF (table units) or a decoded character up to U+10FFFF, so one to
// four bytes are written. For example, U+00E9 gives C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one well-formed UTF-8 character at text[i] and moves i behind it; a malformed
// byte gives U+FFFD and moves i by one.
char32_t DecodeUtf8(const std::string& text, std::size_t& i) {
    constexpr char32_t Malformed = 0xFFFD;
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // Leads C0 and C1 can only start overlong two-byte forms, and leads from F5 up can only start
    // values above U+10FFFF, so both are rejected here along with stray continuation bytes.
    int continuations = (lead >= 0xC2 && lead < 0xE0)   ? 1
                        : (lead >= 0xE0 && lead < 0xF0) ? 2
                        : (lead >= 0xF0 && lead < 0xF5) ? 3
                                                        : 0;
    // The sequence must fit inside the text: its last byte is at i + continuations.
    if (continuations == 0 || i + continuations >= text.size()) {
        ++i;
        return Malformed;
    }
    // The lead keeps 5, 4 or 3 value bits. For example, C3 A9 gives 0x03, then (0x03 << 6) | 0x29
    // = 0xE9.
    char32_t c = lead & (0x3F >> continuations);
    for (int k = 1; k <= continuations; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return Malformed;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong encodings, values beyond U+10FFFF and surrogates are all rejected. This keeps the
    // decoding strict, unlike the lenient editor reader.
    if (c < Smallest[continuations] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return Malformed;
    }
    i += continuations + 1;
    return c;
}

char ByteIn(const UnicodeToByteTable& reverse, char32_t c) {
    if (c < FirstUpperByte) return static_cast<char>(c);
    // Reverse tables are keyed by 16-bit units, so a larger character is never narrowed to a unit
    // that might alias a real entry.
    if (c > 0xFFFF) return MissingCharacter;
    auto found = reverse.find(static_cast<char16_t>(c));
    return found == reverse.end() ? MissingCharacter : found->second;
}

char16_t UnitIn(const ByteToUnicodeTable& forward, char byte) {
    if (static_cast<unsigned char>(byte) < FirstUpperByte) return static_cast<unsigned char>(byte);
    return forward.at(byte);
}

}  // namespace

const std::map<int, ByteToUnicodeTable>& ByteToUnicodeTables() {
    static const std::map<int, ByteToUnicodeTable> tables = [] {
        std::map<int, ByteToUnicodeTable> built;
        for (int index = 0; index < code_page_units::PageCount; ++index) {
            // Units[index][offset] is the unit of byte 0x80 + offset, and index 0 is page 1250.
            // Keys are stored as char, the same type UnitIn looks them up with.
            ByteToUnicodeTable& table = built[FirstCodePage + index];
            for (int offset = 0; offset < code_page_units::UpperHalfSize; ++offset)
                table.emplace(static_cast<char>(FirstUpperByte + offset), code_page_units::Units[index][offset]);
        }
        return built;
    }();
    return tables;
}

const std::map<int, UnicodeToByteTable>& UnicodeToByteTables() {
    static const std::map<int, UnicodeToByteTable> tables = [] {
        std::map<int, UnicodeToByteTable> built;
        for (const auto& [page, forward] : ByteToUnicodeTables())
            for (auto [byte, unit] : forward) built[page].emplace(unit, byte);
        return built;
    }();
    return tables;
}

int ActiveCodePage() {
    return Active().page;
}

const ByteToUnicodeTable& ActiveByteToUnicodeTable() {
    return *Active().forward;
}

const UnicodeToByteTable& ActiveUnicodeToByteTable() {
    return *Active().reverse;
}

bool SetCodePage(int page) {
    if (!IsCodePage(page)) return false;
    // The page is checked before StateFor, so its at calls cannot throw here.
    Active() = StateFor(page);
    return true;
}

int MachineAnsiCodePage() {
    // Any non-zero override is returned as it is, even outside 1250-1258. StartupCodePage does the
    // range check.
    int overridden = TextToInt(Environment("BRAMBLY_CODEPAGE"));
    if (overridden != 0) return overridden;
    // The standard precedence is used: LC_ALL overrides LC_CTYPE, which overrides LANG. The first
    // non-empty one decides even when it names no known page.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        std::string locale = Environment(variable);
        if (!locale.empty()) return PageForLocale(locale);
    }
    return DefaultCodePage;
}

int StartupCodePage() {
    int machine = MachineAnsiCodePage();
    return IsCodePage(machine) ? machine : DefaultCodePage;
}

std::u16string ToWideString(const std::string& text) {
    const ByteToUnicodeTable& forward = ActiveByteToUnicodeTable();
    std::u16string wide;
    wide.reserve(text.size());
    // There is exactly one unit per byte, so the result is as long as the input.
    for (char byte : text) wide += UnitIn(forward, byte);
    return wide;
}

char ByteForCharacter(char32_t character) {
    return ByteIn(ActiveUnicodeToByteTable(), character);
}

std::string CodePageToUtf8(const std::string& text, int page) {
    const ByteToUnicodeTable& forward = ByteToUnicodeTables().at(page);
    std::string utf8;
    utf8.reserve(text.size());
    // Every unit is at most U+FFFF, so each byte becomes one to three UTF-8 bytes.
    for (char byte : text) AppendUtf8(utf8, UnitIn(forward, byte));
    return utf8;
}

std::string Utf8ToCodePage(const std::string& utf8, int page) {
    const UnicodeToByteTable& reverse = UnicodeToByteTables().at(page);
    std::string text;
    text.reserve(utf8.size());
    // DecodeUtf8 advances i itself. A malformed byte becomes U+FFFD, which maps to the page's byte
    // for it or to '?'.
    for (std::size_t i = 0; i < utf8.size();) text += ByteIn(reverse, DecodeUtf8(utf8, i));
    return text;
}

std::vector<std::string> CharactersMissingFrom(const std::string& utf8, int page) {
    const UnicodeToByteTable& reverse = UnicodeToByteTables().at(page);
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, i);
        // This is the same test ByteIn applies, so the list is empty exactly when every character
        // converts without becoming '?'.
        const bool held = c < FirstUpperByte || (c <= 0xFFFF && reverse.contains(static_cast<char16_t>(c)));
        if (held) continue;
        std::string character;
        AppendUtf8(character, c);
        // A linear search keeps each missing character once, in first-seen order.
        if (std::find(missing.begin(), missing.end(), character) == missing.end()) missing.push_back(character);
    }
    return missing;
}

}  // namespace lib
