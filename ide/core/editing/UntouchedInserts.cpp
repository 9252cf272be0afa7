// The stretches of editor-written text, kept in step with the document.
#include "ide/core/editing/UntouchedInserts.h"

#include <algorithm>

namespace ide {

// A length of zero or less adds nothing, so Holds can never match an empty stretch.
void CUntouchedInserts::Add(long start, long length) {
    if (length > 0) m_stretches.push_back({start, length});
}

void CUntouchedInserts::Inserted(long position, long length) {
    // Only an insertion strictly inside a stretch counts as touching it. With start 10 and length
    // 4, text put at 11, 12 or 13 drops the stretch, while text put at 10 or 14 leaves it.
    std::erase_if(m_stretches, [&](const SStretch& stretch) {
        return position > stretch.start && position < stretch.start + stretch.length;
    });
    for (SStretch& stretch : m_stretches) {
        // Text put exactly at start goes in front and pushes the stretch along. Text put at its
        // end (14 in the example above) leaves start as it is.
        if (position <= stretch.start) stretch.start += length;
    }
}

void CUntouchedInserts::Deleted(long position, long length) {
    const long end = position + length;
    // Any stretch that shares at least one position with the deleted range from position to end
    // goes.
    std::erase_if(m_stretches, [&](const SStretch& stretch) {
        return position < stretch.start + stretch.length && end > stretch.start;
    });
    for (SStretch& stretch : m_stretches) {
        // Each stretch left lies wholly before or wholly after the deleted range, so the ones
        // after it move back by the whole length. Deleting 3 from position 2 moves a stretch at 8
        // to 5.
        if (position < stretch.start) stretch.start -= length;
    }
}

void CUntouchedInserts::Remove(long start) {
    // This drops every stretch that starts there, duplicates included.
    std::erase_if(m_stretches, [&](const SStretch& stretch) { return stretch.start == start; });
}

bool CUntouchedInserts::Holds(long start, long length) const {
    // Only an exact match of both start and length counts.
    return std::any_of(m_stretches.begin(), m_stretches.end(),
                       [&](const SStretch& stretch) { return stretch.start == start && stretch.length == length; });
}

}  // namespace ide
