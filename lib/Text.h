// Helpers on 8-bit text (bytes of the active code page): upper-casing, trimming,
// splitting and joining lines, hexadecimal and URL encoding, replacement, HTML escaping and
// the case-insensitive ordering of names. None of them uses the process locale.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace lib {

// Copy with a-z changed to A-Z; every other byte unchanged.
std::string ToUpper(const std::string& text);

// Copy without leading and trailing space, tab, CR and LF.
std::string Trim(const std::string& text);

// The parts between LF characters, CR kept; always one part more than the text has LFs.
std::deque<std::string> SplitOnNewline(const std::string& text);

// As SplitOnNewline, with every CR removed from every part.
std::deque<std::string> SplitLines(const std::string& text);

// The parts between non-overlapping occurrences of the separator. An empty separator
// gives the whole text as the only part.
std::deque<std::string> Split(const std::string& text, const std::string& separator);

// The lines with "\r\n" between neighbours and nothing after the last.
std::string JoinLines(const std::deque<std::string>& lines);

// Two upper-case hexadecimal digits per byte.
std::string HexEncode(const std::string& bytes);

// Copy fit for one part of a URL: every byte but A-Z a-z 0-9 - . _ ~ becomes "%" and two
// upper-case hexadecimal digits, so the text can add no parameter and change no path.
std::string PercentEncode(const std::string& text);

// Copy with every occurrence of from replaced by to; inserted text is never searched again.
// An empty from leaves the text unchanged.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

// The text with & < > " written as character references, so that program text, file names
// and outside answers put into a page stay plain text: fit for element text and for
// attribute values in double quotes. Every other byte is kept.
std::string HtmlEscape(std::string_view text);

// Orders names byte by byte as unsigned values after mapping A-Z to a-z, so names that
// differ only in ASCII case are the same key of every map ordered by it.
// Inline: every member and variable lookup of the machine compares with it.
struct iccmp {
    bool operator()(const std::string& a, const std::string& b) const {
        const std::size_t common = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < common; ++i) {
            const auto x = static_cast<unsigned char>(a[i]);
            const auto y = static_cast<unsigned char>(b[i]);
            if (x == y) continue;
            const unsigned char lowerX = x >= 'A' && x <= 'Z' ? x + ('a' - 'A') : x;
            const unsigned char lowerY = y >= 'A' && y <= 'Z' ? y + ('a' - 'A') : y;
            if (lowerX != lowerY) return lowerX < lowerY;
        }
        return a.size() < b.size();
    }
};

}  // namespace lib
