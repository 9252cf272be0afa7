// Converting the IDE editor's text (UTF-8, or UTF-16 from the HTML view) into the 8-bit
// code-page text that the compiler and the runtime handle, plus two small helpers of
// the compiler: the MD5 of bytes in hex and the case-insensitive equality of names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lib {

// One byte per UTF-16 unit through the active code page; characters the page lacks
// become "?", and a character above U+FFFF (a surrogate pair) becomes one "?".
std::string WideToAnsi(const std::u16string& text);

// UTF-8 to active-code-page text; nothing when the bytes are not valid UTF-8.
// A character above U+FFFF becomes one "?".
std::optional<std::string> TryUtf8ToAnsi(const std::string& utf8);

// As TryUtf8ToAnsi; throws std::range_error("bad conversion") for malformed UTF-8.
std::string Utf8ToAnsi(const std::string& utf8);

// The MD5 of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(const std::string& bytes);

// Equal when A-Z and a-z are taken as the same letters.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace lib
