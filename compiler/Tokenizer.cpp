// Cuts one source line into tokens. The scan keeps where the pending token begins
// and whether it is inside a string literal; each character either joins the pending
// token, ends it, or is a token of its own. It never fails: malformed text is left to
// the statement and expression compilers, which reject the odd token where they meet it.
#include "compiler/Tokenizer.h"

#include "compiler/LanguageTables.h"
#include "lib/Text.h"

#include <algorithm>
#include <string_view>

namespace basic {

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kSingleCharacterTokens = "+-<>/%*^()[]&=,.";

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The scan of one line: the pending token runs from m_pendingStart to the character
// being looked at.
class CLineScanner {
public:
    CLineScanner(const std::string& line, TokenColumns* columns) : m_line(line), m_columns(columns) {
        if (m_columns) m_columns->clear();
    }

    TokenList Run() {
        bool inString = false;
        size_t i = 0;
        const size_t length = m_line.size();
        while (i < length) {
            const char c = m_line[i];
            const char next = i + 1 < length ? m_line[i + 1] : '\0';
            const bool hasNext = i + 1 < length;
            if (inString) {
                if (c == kQuote && hasNext && next == kQuote) {
                    i += 2;  // a doubled quote stays in the literal
                    continue;
                }
                if (c == kQuote) {
                    FlushThrough(i);
                    inString = false;
                }
                ++i;
                continue;
            }
            if (c == kQuote) {
                // "#" written directly before a literal forms one token with it (a resource).
                if (PendingText(i) != "#") FlushBefore(i);
                inString = true;
                ++i;
                continue;
            }
            if (c == ' ' || c == '\t') {
                FlushBefore(i);
                m_pendingStart = i + 1;
                ++i;
                continue;
            }
            if (c == '\'') break;  // the rest of the line is a comment
            if ((c == '+' || c == '-') && IsExponentSign(i)) {
                ++i;
                continue;
            }
            if ((c == '<' && hasNext && (next == '=' || next == '>')) || (c == '>' && hasNext && next == '=')) {
                FlushBefore(i);
                FlushThrough(i + 1);
                i += 2;
                continue;
            }
            if (c == '.' && IsPointOfNumber(i, hasNext && IsAsciiDigit(next))) {
                ++i;
                continue;
            }
            if (kSingleCharacterTokens.find(c) != std::string_view::npos) {
                FlushBefore(i);
                FlushThrough(i);
            }
            ++i;
        }
        FlushBefore(i);
        return std::move(m_tokens);
    }

private:
    std::string_view PendingText(size_t end) const {
        return std::string_view(m_line).substr(m_pendingStart, end - m_pendingStart);
    }

    // A sign right after the "E" of a pending number (1.5E-3) is part of that number.
    bool IsExponentSign(size_t i) const {
        if (i == m_pendingStart) return false;
        const char first = m_line[m_pendingStart];
        const char before = m_line[i - 1];
        return (IsAsciiDigit(first) || first == '.') && (before == 'E' || before == 'e');
    }

    // A point inside a pending number (12.5), or a point that starts one (.5).
    bool IsPointOfNumber(size_t i, bool digitFollows) const {
        if (i > m_pendingStart) return IsAsciiDigit(m_line[m_pendingStart]);
        return digitFollows;
    }

    void FlushBefore(size_t end) { Take(end); }
    void FlushThrough(size_t last) { Take(last + 1); }

    // Takes the pending characters up to end (exclusive) as a token, if there are any.
    void Take(size_t end) {
        if (end > m_pendingStart) {
            m_tokens.push_back(m_line.substr(m_pendingStart, end - m_pendingStart));
            if (m_columns) m_columns->push_back(m_pendingStart + 1);
        }
        m_pendingStart = end;
    }

    const std::string& m_line;
    TokenColumns* m_columns;
    TokenList m_tokens;
    size_t m_pendingStart = 0;
};

}  // namespace

TokenList TokenizeLine(const std::string& line, TokenColumns* columns) {
    return CLineScanner(line, columns).Run();
}

bool IsIdentifier(const std::string& token) {
    if (token.empty()) return false;
    if (!IsAsciiLetter(token[0]) && token[0] != '_') return false;
    const bool nameCharactersOnly =
        std::all_of(token.begin(), token.end(), [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
    return nameCharactersOnly && !GetKeywords().contains(token) && !IsOperator(token);
}

bool IsVariableName(const std::string& token) {
    if (token.empty()) return false;
    if (token[0] == '$') return IsIdentifier(token.substr(1));
    return IsIdentifier(token);
}

bool IsStringLiteral(const std::string& token) {
    return token.size() >= 2 && token.front() == kQuote && token.back() == kQuote &&
           std::count(token.begin(), token.end(), kQuote) % 2 == 0;
}

std::string UnquoteString(const std::string& literal) {
    if (literal.size() < 2 || literal.front() != kQuote || literal.back() != kQuote) return std::string();
    return lib::ReplaceAll(literal.substr(1, literal.size() - 2), "\"\"", "\"");
}

}  // namespace basic
