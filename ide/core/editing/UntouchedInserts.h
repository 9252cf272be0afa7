// Text the editor wrote on its own, beyond what the child typed: the end line of a block, the
// indentation of a new line. The editor may take such text back (an end line the child types
// again, indentation left alone on an empty line) only while the child has not touched it, so
// each stretch is kept in step with the edits of the document and forgotten once the child
// types or deletes inside it.
#pragma once

#include <vector>

namespace ide {

class CUntouchedInserts {
public:
    struct SStretch {
        long start;
        long length;
    };

    void Add(long start, long length);
    // Keeps the stretches in step with an edit. Text put in front of a stretch or right behind
    // it leaves it untouched.
    void Inserted(long position, long length);
    void Deleted(long position, long length);
    void Remove(long start);

    // Whether an untouched stretch spans exactly start to start + length.
    bool Holds(long start, long length) const;
    const std::vector<SStretch>& Stretches() const { return m_stretches; }

private:
    std::vector<SStretch> m_stretches;
};

}  // namespace ide
