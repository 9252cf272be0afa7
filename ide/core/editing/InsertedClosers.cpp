// The closers the editor inserted, kept in step with the edits of their line.
#include "ide/core/editing/InsertedClosers.h"

#include "ide/core/editing/TypedCharacter.h"

#include <algorithm>
#include <string>
#include <utility>

namespace ide {

// Keeps a stack of the closers still owed and pops one for each matching closer, so "(a[1])"
// pushes ")" then "]", pops "]" then ")" and ends empty, giving true; a wrong or extra closer
// gives false at once, and so does an apostrophe outside a string.
bool IsBalanced(std::string_view text) {
    std::string expected;  // the closers still owed, innermost last
    bool inString = false;
    char before = '\0';
    for (char c : text) {
        const char previous = std::exchange(before, c);
        // Only outside a string: a quote behind a letter or digit is skipped instead of opening a
        // string, so the brackets after "Hello\"" still count; previous is '\0' for the first
        // character.
        if (c == '"' && !inString && QuoteEndsText(previous)) {
            continue;  // ends a text whose opening quote is missing
        } else if (c == '"') {
            inString = !inString;
        } else if (inString) {
            continue;
        } else if (c == '\'') {
            return false;  // the rest is a comment
        } else if (c == '(' || c == '[') {
            expected += c == '(' ? ')' : ']';
        } else if (c == ')' || c == ']') {
            if (expected.empty() || expected.back() != c) return false;
            expected.pop_back();
        }
    }
    return expected.empty() && !inString;
}

void CInsertedClosers::Add(long openPosition, long closePosition) {
    m_pairs.push_back({openPosition, closePosition});
}

// A pair whose opener and closer share one position marks a character typed ahead rather than a
// bracket pair.
void CInsertedClosers::AddTypedAhead(long position) {
    Add(position, position);
}

void CInsertedClosers::Inserted(long position, long length) {
    // Typing behind a character typed ahead goes on past it: it is no longer to be typed.
    std::erase_if(m_pairs, [&](const SPair& pair) { return pair.open == pair.close && position == pair.open + 1; });
    // An insertion at or in front of a position moves it right: with pair {5,9}, two characters
    // inserted at 5 give {7,11}, inserted at 7 give {5,11}.
    for (SPair& pair : m_pairs) {
        if (position <= pair.open) pair.open += length;
        if (position <= pair.close) pair.close += length;
    }
}

void CInsertedClosers::Deleted(long position, long length) {
    const long end = position + length;
    // Deleting either half forgets the whole pair, so positions that remain past the deletion lie
    // at or behind its end and shift left by its full length.
    std::erase_if(m_pairs, [&](const SPair& pair) {
        return (pair.open >= position && pair.open < end) || (pair.close >= position && pair.close < end);
    });
    for (SPair& pair : m_pairs) {
        if (position < pair.open) pair.open -= length;
        if (position < pair.close) pair.close -= length;
    }
}

void CInsertedClosers::CaretAt(long caret) {
    // Only characters typed ahead depend on the caret; bracket pairs stay while the caret leaves
    // and comes back.
    std::erase_if(m_pairs, [&](const SPair& pair) { return pair.open == pair.close && caret != pair.open + 1; });
}

bool CInsertedClosers::Encloses(const SPair& pair, std::string_view lineText, long lineStart) {
    const long open = pair.open - lineStart;
    const long close = pair.close - lineStart;
    // Positions are turned into offsets within the line; a pair reaching before the line's start
    // or past its end does not count.
    if (open < 0 || close >= static_cast<long>(lineText.size())) return false;  // not on this line
    const char opener = lineText[static_cast<size_t>(open)];
    if (pair.open == pair.close) return true;
    const std::string_view between =
        lineText.substr(static_cast<size_t>(open) + 1, static_cast<size_t>(close - open - 1));
    switch (lineText[static_cast<size_t>(close)]) {
        case ')':
            return opener == '(' && IsBalanced(between);
        case ']':
            return opener == '[' && IsBalanced(between);
        case '"':
            return opener == '"' && between.find('"') == std::string_view::npos;
        default:
            return false;
    }
}

std::optional<long> CInsertedClosers::StepOver(char typed, long caret, std::string_view lineText, long lineStart) {
    // A character typed ahead right before the caret: the child types what is there already.
    const auto ahead = std::find_if(m_pairs.begin(), m_pairs.end(), [&](const SPair& pair) {
        return pair.open == pair.close && pair.open == caret - 1;
    });
    // The typed-ahead entry is dropped whether or not the typed character matches; on a match the
    // caret stays put because the character is already there.
    if (ahead != m_pairs.end()) {
        const long offset = caret - 1 - lineStart;
        const bool steps = offset >= 0 && offset < static_cast<long>(lineText.size()) &&
                           lineText[static_cast<size_t>(offset)] == typed;
        m_pairs.erase(ahead);
        if (steps) return caret;
    }
    // The same closer right after the caret.
    const long offset = caret - lineStart;
    if (offset < 0 || offset >= static_cast<long>(lineText.size()) || lineText[static_cast<size_t>(offset)] != typed)
        return std::nullopt;
    // The closer entry is dropped even when it no longer encloses, so a closer the child edited
    // around is not stepped over later.
    const auto closer = std::find_if(m_pairs.begin(), m_pairs.end(),
                                     [&](const SPair& pair) { return pair.open != pair.close && pair.close == caret; });
    if (closer == m_pairs.end()) return std::nullopt;
    const bool steps = Encloses(*closer, lineText, lineStart);
    m_pairs.erase(closer);
    if (steps) return caret + 1;
    return std::nullopt;
}

bool CInsertedClosers::EmptyPairAround(long caret, std::string_view lineText, long lineStart) const {
    return std::any_of(m_pairs.begin(), m_pairs.end(), [&](const SPair& pair) {
        // Only a pair with its opener right before the caret and its closer right after it, still
        // in place, counts.
        return pair.open == caret - 1 && pair.close == caret && Encloses(pair, lineText, lineStart);
    });
}

long CInsertedClosers::BreakPosition(long caret, std::string_view lineText, long lineStart) const {
    const long lineEnd = lineStart + static_cast<long>(lineText.size());
    long position = caret;
    // Each position from the caret must hold an inserted closer that still encloses: for "f(g(|))"
    // both closers qualify and Enter breaks at the line's end, while for "f(|)x" the "x" stops the
    // walk and Enter breaks at the caret.
    while (position < lineEnd) {
        const auto found = std::find_if(m_pairs.begin(), m_pairs.end(), [&](const SPair& pair) {
            return pair.close == position && pair.open != position && Encloses(pair, lineText, lineStart);
        });
        if (found == m_pairs.end()) return caret;
        ++position;
    }
    return position;
}

}  // namespace ide
