// Editor text to code-page text. UTF-8 is decoded by the lenient rules the editor's
// files have always been read with (longer encodings than needed and encoded surrogates
// pass, lead bytes up to 0xFF start sequences of up to six bytes), but a character that
// does not fit one 16-bit unit becomes a single "?", never another character.
#include "lib/EditorText.h"

#include "lib/CodePages.h"
#include "lib/Md5.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace lib {

namespace {

constexpr char32_t kLastUnicodeCharacter = 0x10FFFF;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The number of continuation bytes a lead byte announces, and the value bits it carries.
struct SLeadByte {
    int continuationCount;
    std::uint32_t valueBits;
};

std::optional<SLeadByte> ReadLeadByte(unsigned char byte) {
    if (byte < 0x80) return SLeadByte{0, byte};
    if (byte < 0xC0) return std::nullopt;  // a continuation byte where a character should begin
    if (byte < 0xE0) return SLeadByte{1, byte & 0x1Fu};
    if (byte < 0xF0) return SLeadByte{2, byte & 0x0Fu};
    if (byte < 0xF8) return SLeadByte{3, byte & 0x07u};
    if (byte < 0xFC) return SLeadByte{4, byte & 0x03u};
    return SLeadByte{5, byte & 0x03u};
}

}  // namespace

std::string WideToAnsi(const std::u16string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            result.push_back('?');  // one character above U+FFFF
            ++i;
            continue;
        }
        result.push_back(ByteForCharacter(unit));
    }
    return result;
}

std::optional<std::string> TryUtf8ToAnsi(const std::string& utf8) {
    std::string result;
    result.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const std::optional<SLeadByte> lead = ReadLeadByte(static_cast<unsigned char>(utf8[i]));
        if (!lead) return std::nullopt;
        ++i;
        std::uint32_t value = lead->valueBits;
        for (int k = 0; k < lead->continuationCount; ++k, ++i) {
            if (i >= utf8.size()) return std::nullopt;  // the text ends inside a sequence
            const auto byte = static_cast<unsigned char>(utf8[i]);
            if (byte < 0x80 || byte > 0xBF) return std::nullopt;
            value = (value << 6) | (byte & 0x3Fu);
        }
        if (value > kLastUnicodeCharacter) return std::nullopt;
        result.push_back(ByteForCharacter(static_cast<char32_t>(value)));
    }
    return result;
}

std::string Utf8ToAnsi(const std::string& utf8) {
    std::optional<std::string> converted = TryUtf8ToAnsi(utf8);
    if (!converted) throw std::range_error("bad conversion");
    return std::move(*converted);
}

std::string Md5Hex(const std::string& bytes) {
    CMd5 md5;
    md5.Update(bytes);
    return md5.Finalize().HexDigest();
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace lib
