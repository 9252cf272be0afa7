// The help and status pages in each of the IDE's four coloured looks: every text, the examples'
// and the links among them, reaches a readable contrast on what is painted behind it, in the
// shipped help pages as the view shows them, also in a page that was open when the look changed.
#include "IdeFixture.h"

#include "compiler/MessageHtml.h"
#include "compiler/PimCompiler.h"
#include "ide/HtmlCtrl.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "ide/core/pages/TextContrast.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

using HelpColoursTest = IdeFixture;

double Contrast(const QColor& a, const QColor& b) {
    return ide::ContrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

// What the view paints behind a block: the innermost table cell or frame with a colour of its
// own, else the view's base colour.
QColor PaintedBehind(const QTextBlock& block, const QPalette& palette) {
    for (QTextFrame* frame = QTextCursor(block).currentFrame(); frame; frame = frame->parentFrame()) {
        if (const auto* table = qobject_cast<QTextTable*>(frame)) {
            const QBrush cell = table->cellAt(block.position()).format().background();
            if (cell.style() != Qt::NoBrush) return cell.color();
        }
        if (frame->frameFormat().background().style() != Qt::NoBrush) return frame->frameFormat().background().color();
    }
    return palette.color(QPalette::Base);
}

struct SPageColours {
    double least = 21;  // the lowest contrast of any text on what is behind it
    QString leastText;  // that text
    int links = 0;
    int textsInColouredBoxes = 0;
};

SPageColours MeasurePage(CHtmlCtrl* view) {
    SPageColours found;
    const QPalette palette = view->palette();
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        const QColor behind = PaintedBehind(block, palette);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (it.fragment().text().trimmed().isEmpty() || format.isImageFormat()) continue;
            const QColor text = format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                                           : palette.color(QPalette::Text);
            if (format.isAnchor()) ++found.links;
            if (behind != palette.color(QPalette::Base)) ++found.textsInColouredBoxes;
            const double contrast = Contrast(text, behind);
            if (contrast < found.least) {
                found.least = contrast;
                found.leastText = it.fragment().text() + " (" + text.name() + " on " + behind.name() + ")";
            }
        }
    }
    return found;
}

void ExpectReadable(CHtmlCtrl* view, bool withLinksAndExamples) {
    const SPageColours page = MeasurePage(view);
    EXPECT_GE(page.least, ide::kReadableContrast) << page.leastText.toStdString();
    if (withLinksAndExamples) {
        EXPECT_GT(page.links, 0);
        EXPECT_GT(page.textsInColouredBoxes, 0);
    }
}

TEST_F(HelpColoursTest, EveryTextReadsWellInEveryLook) {
    for (const char* page : {"index.html", "DrawCircle.html", "blank.html", "empty.html"}) {
        QFile shipped(QString(BRAMBLY_SOURCE_DIR "/help/") + page);
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << page;
        WriteFile(IdeFolder() + "/help/" + page, shipped.readAll());
    }
    ASSERT_TRUE(Start());
    // A crash report: its error in red, coloured variable lines and a location link.
    const pimlib::CPimCompiler colouring;
    const std::string crash = "<h3>Program is About to Crash</h3><p><font color=red>Stack overflow</font></p>" +
                              basic::FormatLocationHtml({"/tmp/game.bas", 2, 0}) + "<pre><ul><li>" +
                              colouring.SourceToHtml("s = \"text\" ' note") + "<li>" +
                              colouring.SourceToHtml("$n = 1050") + "</ul></pre>";

    // Each look is chosen while the start page is open (the blue look first, as at a first
    // start); the page then shows in the new look's colours.
    for (const unsigned look : {216u, 217u, 218u, 215u}) {
        SCOPED_TRACE(look);
        InformationPane()->ShowHelpTopic("index");
        MainFrame()->OnApplicationLook(look);
        ExpectReadable(InformationPane()->HelpView(), true);
        InformationPane()->ShowHelpTopic("DrawCircle");
        ExpectReadable(InformationPane()->HelpView(), true);
        InformationPane()->WriteHtml(crash, StatusTab);
        ExpectReadable(InformationPane()->StatusView(), false);
    }
}

}  // namespace
