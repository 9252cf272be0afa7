// The Information pane: written pages, links by their raw address, inline pictures.
#include "IdeFixture.h"

#include "ide/CodePageText.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/HtmlCtrl.h"
#include "ide/InformationPane.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "lib/Text.h"
#include "ide/core/PageBody.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace {

using InformationPaneTest = IdeFixture;

// Clicks the first link of the view's page with the mouse.
void ClickFirstLink(CHtmlCtrl* view) {
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isAnchor()) continue;
            QTextCursor cursor(view->document());
            cursor.setPosition(it.fragment().position() + 1);
            const QPointF point = view->cursorRect(cursor).center();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(view->viewport(), &event);
            }
            return;
        }
    }
}

long CaretLine(CEditorView* view) {
    return view->Send(QsciScintillaBase::SCI_LINEFROMPOSITION, view->Send(QsciScintillaBase::SCI_GETCURRENTPOS));
}

TEST_F(InformationPaneTest, StatusShowsOnlyTheLatestPageAndHelpAppendsToItsTemplate) {
    ASSERT_TRUE(Start());
    WriteHtmlToPane(InformationPane, "<p>first</p>", StatusTab);
    WriteHtmlToPane(InformationPane, "<p>second \xE9</p>", StatusTab);
    EXPECT_TRUE(StatusText().contains(QString::fromUtf8("second \xC3\xA9")));
    EXPECT_FALSE(StatusText().contains("first"));
    EXPECT_FALSE(StatusText().contains("Empty template"));

    WriteHtmlToPane(InformationPane, "<p>preview</p>", HelpTab);
    EXPECT_TRUE(HelpText().contains("Blank template"));
    EXPECT_TRUE(HelpText().contains("preview"));
}

TEST_F(InformationPaneTest, LocationLinkOpensTheFileAtItsLine) {
    const QString path =
        WriteUserFile(QString::fromUtf8("my game #2 \xC3\xA4.bas"), "a = 1\r\nb = 2\r\n  c = 3\r\nd = 4\r\n");
    ASSERT_TRUE(Start());
    const std::string href = "location:(3:3)" + ToCodePageText(path);
    WriteHtmlToPane(InformationPane, "<a href=\"" + lib::HtmlEscape(href) + "\">line 3</a>", StatusTab);
    const QString link = FirstLink(InformationPane->StatusView());
    EXPECT_EQ(link, FromCodePageText(href));
    ClickFirstLink(InformationPane->StatusView());

    CEditorView* view = ActiveView();
    ASSERT_EQ(view->GetDocument()->GetPathName(), path);
    EXPECT_EQ(CaretLine(view), 2);
    EXPECT_EQ(view->TextRange(view->Send(QsciScintillaBase::SCI_GETCURRENTPOS),
                              view->Send(QsciScintillaBase::SCI_GETCURRENTPOS) + 1),
              "c");
    QApplication::processEvents();
    EXPECT_EQ(view->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, 1 << MARKER_HIGHLIGHT), 2);

    // Line 0: the start of the document, nothing marked.
    TheMainFrame->GoToSourceLine(ToCodePageText(path), 0, 0, false);
    EXPECT_EQ(view->Send(QsciScintillaBase::SCI_GETCURRENTPOS), 0);
    EXPECT_EQ(view->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, 1 << MARKER_HIGHLIGHT), -1);
}

TEST_F(InformationPaneTest, LinksLeadOnlyWhereTheyMay) {
    WriteHelpPage("DrawLine", "DrawLine page");
    const QString sample = WriteUserFile("Documents/Brambly/Samples/Snake/Snake.bas", "' snake\r\n");
    ASSERT_TRUE(Start());
    CHtmlCtrl* status = InformationPane->StatusView();

    status->FollowLink("help:DrawLine");
    EXPECT_TRUE(HelpText().contains("DrawLine page"));
    status->FollowLink("help:../help/index");
    EXPECT_TRUE(HelpText().contains("DrawLine page"));
    status->FollowLink("https://example.org/page#part");
    EXPECT_EQ(prompts.browserAddresses, std::vector<QString>{"https://example.org/page#part"});
    status->FollowLink("http://example.org/");
    status->FollowLink("file:///etc/passwd");
    EXPECT_EQ(prompts.browserAddresses.size(), 1u);
    EXPECT_TRUE(HelpText().contains("DrawLine page"));

    status->FollowLink("sample:Snake");
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), sample);
}

// Help keys come as the child typed them; samples shipped beside the IDE reach the documents
// folder at the first start, and a sample link opens the copy.
TEST_F(InformationPaneTest, HelpKeysInAnyCaseAndShippedSamples) {
    WriteHelpPage("DrawLine", "DrawLine page");
    WriteFile(IdeFolder() + "/samples/Snake/Snake.bas", "' shipped snake\r\n");
    ASSERT_TRUE(Start());
    ShowHelpTopic("DRAWLINE");
    EXPECT_TRUE(HelpText().contains("DrawLine page"));

    InformationPane->StatusView()->FollowLink("sample:Snake");
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), DocumentsFolder() + "/Brambly/Samples/Snake/Snake.bas");
    EXPECT_EQ(ReadFile(DocumentsFolder() + "/Brambly/Samples/Snake/Snake.bas"), "' shipped snake\r\n");
}

TEST_F(InformationPaneTest, InlineSvgIsDrawnIntoAnImage) {
    ASSERT_TRUE(Start());
    WriteHtmlToPane(InformationPane,
                    "<p>code</p><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                    "<rect width=\"40\" height=\"20\" fill=\"#000000\"/></svg>",
                    StatusTab);
    const QVariant picture = InformationPane->StatusView()->document()->resource(
        QTextDocument::ImageResource, QUrl(QString::fromStdString(ide::PictureSource(0))));
    const QImage image = picture.value<QImage>();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::black));
}

}  // namespace
