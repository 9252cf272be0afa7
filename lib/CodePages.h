// The nine Windows code pages 1250-1258 in which all program text is held: the tables in
// both directions, the active page (chosen from the machine's locale at start-up, switched
// by the runtime for a program's "#codepage"), and conversions between page text, UTF-16
// and UTF-8. Bytes 0x00-0x7F are in no table: they stand for the character of the same value.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lib {

inline constexpr int FirstCodePage = 1250;
inline constexpr int LastCodePage = 1258;
inline constexpr int DefaultCodePage = 1252;  // for every machine page outside 1250-1258

// Byte 0x80-0xFF to UTF-16 unit, 128 entries per page; every byte is defined.
using ByteToUnicodeTable = std::map<char, char16_t>;
// The exact inverse of one page's ByteToUnicodeTable.
using UnicodeToByteTable = std::map<char16_t, char>;

// Page number (1250-1258) to its table. Built once, on first use.
const std::map<int, ByteToUnicodeTable>& ByteToUnicodeTables();
const std::map<int, UnicodeToByteTable>& UnicodeToByteTables();

// The active page, always one of 1250-1258, and its two tables.
int ActiveCodePage();
const ByteToUnicodeTable& ActiveByteToUnicodeTable();
const UnicodeToByteTable& ActiveUnicodeToByteTable();

// Makes page active and returns true for 1250-1258; false and no change otherwise.
// Called on one thread while no other thread converts text.
bool SetCodePage(int page);

// The machine's ANSI code page (what Windows' GetACP answers): the number in
// BRAMBLY_CODEPAGE when set, else from the first non-empty of LC_ALL, LC_CTYPE, LANG: its
// codeset when that is CP125x or WINDOWS-125x, else the page Windows gives its language.
int MachineAnsiCodePage();

// The page a program starts with: MachineAnsiCodePage when in 1250-1258, else 1252.
int StartupCodePage();

// One UTF-16 unit per byte, through the active page.
std::u16string ToWideString(const std::string& text);

// The active page's byte for a character: itself below 0x80, '?' when the page lacks it
// (any character above U+FFFF included).
char ByteForCharacter(char32_t character);

// Page text to UTF-8 and back through the tables of page. Malformed UTF-8 bytes and
// characters the page lacks become '?' (one per character, also above U+FFFF).
std::string CodePageToUtf8(const std::string& text, int page);
std::string Utf8ToCodePage(const std::string& utf8, int page);

// The characters of UTF-8 text that page has no byte for, each once, in the order they first
// appear, each as UTF-8 (a malformed byte as U+FFFD). Empty exactly when Utf8ToCodePage and
// CodePageToUtf8 give the text back unchanged.
std::vector<std::string> CharactersMissingFrom(const std::string& utf8, int page);

}  // namespace lib
