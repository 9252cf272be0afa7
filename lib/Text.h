// Helpers on 8-bit text (bytes of the active code page): upper-casing, trimming,
// splitting and joining lines, hexadecimal encoding, replacement, HTML escaping and the
// case-insensitive ordering of names. None of them uses the process locale.
#pragma once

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

// Copy with every occurrence of from replaced by to; inserted text is never searched again.
// An empty from leaves the text unchanged.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

// The text with & < > " written as character references, so that program text, file names
// and outside answers put into a page stay plain text: fit for element text and for
// attribute values in double quotes. Every other byte is kept.
std::string HtmlEscape(std::string_view text);

// Orders names byte by byte as unsigned values after mapping A-Z to a-z, so names that
// differ only in ASCII case are the same key of every map ordered by it.
struct iccmp {
    bool operator()(const std::string& a, const std::string& b) const;
};

}  // namespace lib
