// Readable text on the pane's pages.
#include "ide/ReadablePage.h"

#include "ide/core/pages/TextContrast.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

namespace {

// Only red, green and blue are carried over; alpha is dropped.
ide::SRgb Rgb(const QColor& colour) {
    return {colour.red(), colour.green(), colour.blue()};
}

// NoBrush means the format sets no colour of its own, so the caller falls back to what lies behind
// or to the look's colour.
bool Painted(const QBrush& brush) {
    return brush.style() != Qt::NoBrush;
}

// What is painted behind the block's text: its own background, else that of the table cell or
// the frame it stands in (innermost first), else the view's.
QColor BlockBackground(const QTextBlock& block, const QPalette& palette) {
    if (Painted(block.blockFormat().background())) return block.blockFormat().background().color();
    // The cursor's current frame at the block is the innermost frame holding it, and the walk goes
    // outward until the root frame's parent, which is null.
    for (QTextFrame* frame = QTextCursor(block).currentFrame(); frame; frame = frame->parentFrame()) {
        if (const auto* table = qobject_cast<QTextTable*>(frame)) {
            // The cell holding the block is checked before its table's own frame format, so a
            // coloured cell takes precedence over the table's background.
            const QTextTableCell cell = table->cellAt(block.position());
            if (cell.isValid() && Painted(cell.format().background())) return cell.format().background().color();
        }
        if (Painted(frame->frameFormat().background())) return frame->frameFormat().background().color();
    }
    // When nothing along the way is painted, the text stands on the view's base colour.
    return palette.color(QPalette::Base);
}

// One pending recolouring: the characters from position up to position + length get colour.
struct SRecolour {
    int position;
    int length;
    QColor colour;
};

}  // namespace

void MakeTextReadable(QTextDocument& document, const QPalette& palette) {
    const QColor lookText = palette.color(QPalette::Text);
    // Found first, changed after: a change may merge or split the fragments being walked.
    std::vector<SRecolour> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QColor behindBlock = BlockBackground(block, palette);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // A fragment's own background takes precedence over the block's.
            const QColor behind = Painted(format.background()) ? format.background().color() : behindBlock;
            const QColor text = Painted(format.foreground()) ? format.foreground().color() : lookText;
            const ide::SRgb readable = ide::ReadableOn(Rgb(text), Rgb(behind));
            const QColor colour(readable.red, readable.green, readable.blue);
            // Only fragments whose readable colour differs are recorded, so a fragment that sets
            // no colour and already reads well keeps its unset foreground.
            if (colour != text) changes.push_back({fragment.position(), fragment.length(), colour});
        }
    }
    for (const SRecolour& change : changes) {
        QTextCursor cursor(&document);
        cursor.setPosition(change.position);
        // Stored positions stay valid across changes because recolouring never alters the text's
        // length.
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        QTextCharFormat recoloured;
        recoloured.setForeground(change.colour);
        // Merging sets only the foreground and keeps every other property of the span, such as
        // weight, links and background.
        cursor.mergeCharFormat(recoloured);
    }
}
