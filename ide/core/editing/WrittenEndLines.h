// The end lines the editor wrote below the lines that open blocks. While the child has not touched
// one, it follows its opener line: it goes when that line is emptied or removed, and becomes the
// end line of another kind of block when the line opens one. Each entry keeps its opener line and
// its end line in step with the edits of the document; the view reads the lines and makes the edits.
#pragma once

#include <vector>

namespace ide {

class CWrittenEndLines {
public:
    struct SEndLine {
        long openerStart;  // where the opener line starts
        long openerEnd;    // where its text ends
        long start;        // the end line's text, without its line ends
        long length;
        bool openerRemoved;  // a deletion took the opener line's text with a line end beside it
    };

    // The editor wrote the end line at start below the opener line from openerStart to openerEnd.
    void Add(long openerStart, long openerEnd, long start, long length);
    // Keep the entries in step with an edit. An end line that the edit touches is forgotten: the
    // child has made it their own.
    void Inserted(long position, long length);
    void Deleted(long position, long length);

    // Whether an untouched end line spans exactly start to start + length.
    bool Holds(long start, long length) const;
    const std::vector<SEndLine>& EndLines() const { return m_endLines; }

private:
    std::vector<SEndLine> m_endLines;
};

}  // namespace ide
