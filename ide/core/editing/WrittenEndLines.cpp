// The end lines the editor wrote, kept in step with the document.
#include "ide/core/editing/WrittenEndLines.h"

#include <algorithm>

namespace ide {

namespace {

// Where a position stands after the text from position to end was deleted.
long AfterDeletion(long at, long position, long end) {
    if (at <= position) return at;
    return at < end ? position : at - (end - position);
}

}  // namespace

void CWrittenEndLines::Add(long openerStart, long openerEnd, long start, long length) {
    if (length > 0) m_endLines.push_back({openerStart, openerEnd, start, length, false});
}

void CWrittenEndLines::Inserted(long position, long length) {
    // Text put in front of an end line or right behind it leaves it untouched.
    std::erase_if(m_endLines,
                  [&](const SEndLine& line) { return position > line.start && position < line.start + line.length; });
    for (SEndLine& line : m_endLines) {
        if (position <= line.start) line.start += length;
        // Text put at the opener line's start moves it down; text typed on it lengthens it.
        if (position <= line.openerStart) line.openerStart += length;
        if (position <= line.openerEnd) line.openerEnd += length;
    }
}

void CWrittenEndLines::Deleted(long position, long length) {
    const long end = position + length;
    std::erase_if(m_endLines,
                  [&](const SEndLine& line) { return position < line.start + line.length && end > line.start; });
    for (SEndLine& line : m_endLines) {
        const bool takesOpenerText = position <= line.openerStart && end >= line.openerEnd;
        if (takesOpenerText && (position < line.openerStart || end > line.openerEnd)) line.openerRemoved = true;
        line.start = AfterDeletion(line.start, position, end);
        line.openerStart = AfterDeletion(line.openerStart, position, end);
        line.openerEnd = AfterDeletion(line.openerEnd, position, end);
    }
}

bool CWrittenEndLines::Holds(long start, long length) const {
    return std::any_of(m_endLines.begin(), m_endLines.end(),
                       [&](const SEndLine& line) { return line.start == start && line.length == length; });
}

}  // namespace ide
