// Helpers on 8-bit text. Every function works on bytes and returns new strings.
#include "lib/Text.h"

namespace lib {

namespace {

// Only these four bytes are trimmed; form feed, vertical tab and code-page spaces stay.
constexpr const char* TrimmedCharacters = " \t\r\n";

}  // namespace

std::string ToUpper(const std::string& text) {
    std::string result = text;
    // Only bytes a-z change, so code-page letters above 127 stay as they are.
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string Trim(const std::string& text) {
    // Searching from the end first settles the blank case: empty or all-blank text gives npos and
    // an empty result, and otherwise a first byte surely exists; "  ab\n" gives last 3, first 2,
    // "ab".
    std::size_t last = text.find_last_not_of(TrimmedCharacters);
    if (last == std::string::npos) return {};
    std::size_t first = text.find_first_not_of(TrimmedCharacters);
    return text.substr(first, last - first + 1);
}

std::deque<std::string> SplitOnNewline(const std::string& text) {
    return Split(text, "\n");
}

std::deque<std::string> SplitLines(const std::string& text) {
    std::deque<std::string> lines = SplitOnNewline(text);
    // Every CR goes, not only a trailing one: "a\rb\r\n" gives "ab" and "".
    for (std::string& line : lines) std::erase(line, '\r');
    return lines;
}

std::deque<std::string> Split(const std::string& text, const std::string& separator) {
    // An empty separator would match at every position without advancing.
    if (separator.empty()) return {text};
    std::deque<std::string> parts;
    std::size_t start = 0;
    // The search resumes past the whole separator, so matches never overlap: "aaa" split on "aa"
    // gives "" and "a".
    for (std::size_t found; (found = text.find(separator, start)) != std::string::npos;
         start = found + separator.size())
        parts.push_back(text.substr(start, found - start));
    // The rest is always added: empty text gives one empty part, a trailing separator a last empty
    // part.
    parts.push_back(text.substr(start));
    return parts;
}

std::string JoinLines(const std::deque<std::string>& lines) {
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) result += "\r\n";
        result += lines[i];
    }
    return result;
}

std::string HexEncode(const std::string& bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // The high then the low four bits of the unsigned byte index the digits: 0xA7 gives "A7".
        result += Digits[byte >> 4];
        result += Digits[byte & 0x0F];
    }
    return result;
}

std::string PercentEncode(const std::string& text) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char byte : text) {
        // Every byte outside this set, bytes above 127 included, is encoded, so a space becomes
        // "%20", not "+".
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += static_cast<char>(byte);
        } else {
            encoded += '%';
            encoded += Digits[byte >> 4];
            encoded += Digits[byte & 0x0F];
        }
    }
    return encoded;
}

// Built in one pass, so that many replacements in a long text cost no more than the text.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string result;
    std::size_t copied = 0;
    // Each search starts at copied, in the source text, so inserted text is never scanned:
    // replacing "a" with "aa" in "aa" gives "aaaa" and ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, copied)) {
        result.append(text, copied, at - copied);
        result += to;
        copied = at + from.size();
    }
    result.append(text, copied);
    return result;
}

std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace lib
