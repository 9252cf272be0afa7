// The Information pane: written pages, links by their raw address, inline pictures.
#include "IdeFixture.h"

#include "ide/CodePageText.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/HtmlCtrl.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "ide/core/pages/PageBody.h"
#include "lib/Text.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using InformationPaneTest = IdeFixture;

// Where the first link of the view's page lies in its viewport.
QPoint FirstLinkPoint(CHtmlCtrl* view) {
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isAnchor()) continue;
            QTextCursor cursor(view->document());
            cursor.setPosition(it.fragment().position() + 1);
            return view->cursorRect(cursor).center();
        }
    }
    return {};
}

// Clicks the first link of the view's page with the mouse.
void ClickFirstLink(CHtmlCtrl* view) {
    const QPointF point = FirstLinkPoint(view);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
}

bool ActivateWindow(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
}

long CaretLine(CEditorView* view) {
    return view->Send(QsciScintillaBase::SCI_LINEFROMPOSITION, view->Send(QsciScintillaBase::SCI_GETCURRENTPOS));
}

TEST_F(InformationPaneTest, StatusShowsOnlyTheLatestPageAndHelpAppendsToItsTemplate) {
    ASSERT_TRUE(Start());
    InformationPane()->WriteHtml("<p>first</p>", StatusTab);
    InformationPane()->WriteHtml("<p>second \xE9</p>", StatusTab);
    EXPECT_TRUE(StatusText().contains(QString::fromUtf8("second \xC3\xA9")));
    EXPECT_FALSE(StatusText().contains("first"));
    EXPECT_FALSE(StatusText().contains("Empty template"));

    InformationPane()->WriteHtml("<p>preview</p>", HelpTab);
    EXPECT_TRUE(HelpText().contains("Blank template"));
    EXPECT_TRUE(HelpText().contains("preview"));
}

TEST_F(InformationPaneTest, LocationLinkOpensTheFileAtItsLine) {
    const QString path =
        WriteUserFile(QString::fromUtf8("my game #2 \xC3\xA4.bas"), "a = 1\r\nb = 2\r\n  c = 3\r\nd = 4\r\n");
    ASSERT_TRUE(Start());
    const std::string href = "location:(3:3)" + ToCodePageText(path);
    InformationPane()->WriteHtml("<a href=\"" + lib::HtmlEscape(href) + "\">line 3</a>", StatusTab);
    const QString link = FirstLink(InformationPane()->StatusView());
    EXPECT_EQ(link, FromCodePageText(href));
    ClickFirstLink(InformationPane()->StatusView());

    CEditorView* view = ActiveView();
    ASSERT_EQ(view->GetDocument()->GetPathName(), path);
    EXPECT_EQ(CaretLine(view), 2);
    EXPECT_EQ(view->TextRange(view->Send(QsciScintillaBase::SCI_GETCURRENTPOS),
                              view->Send(QsciScintillaBase::SCI_GETCURRENTPOS) + 1),
              "c");
    QApplication::processEvents();
    EXPECT_EQ(view->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, 1 << MARKER_HIGHLIGHT), 2);

    // Line 0: the start of the document, nothing marked.
    MainFrame()->GoToSourceLine(ToCodePageText(path), 0, 0, false);
    EXPECT_EQ(view->Send(QsciScintillaBase::SCI_GETCURRENTPOS), 0);
    EXPECT_EQ(view->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, 1 << MARKER_HIGHLIGHT), -1);
}

// A click on a location link leaves the keyboard with the editor. The pane takes the focus on
// the mouse press; floating in a window of its own, it may also be made the active window by
// the window manager after the link is handled.
TEST_F(InformationPaneTest, LocationLinkGivesTheEditorTheKeyboard) {
    const QString path = WriteUserFile("game.bas", "a = 1\r\nb = \r\nc = 3\r\n");
    ASSERT_TRUE(Start({path}));
    CEditorView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ActivateWindow(MainFrame()));
    const std::string href = "location:(2:5)" + ToCodePageText(path);
    InformationPane()->WriteHtml("<p><a href=\"" + lib::HtmlEscape(href) + "\">At line #2</a></p>", StatusTab);
    CHtmlCtrl* status = InformationPane()->StatusView();

    for (bool floating : {false, true}) {
        InformationPane()->setFloating(floating);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
        ASSERT_EQ(QApplication::focusWidget(), view);
        const QPoint link = FirstLinkPoint(status);
        // The window manager activates the pane's window on the press, and once more after the
        // link is handled.
        if (floating) {
            ASSERT_TRUE(ActivateWindow(InformationPane()));
        }
        QTest::mousePress(status->viewport(), Qt::LeftButton, Qt::NoModifier, link);
        EXPECT_EQ(QApplication::focusWidget(), status);
        QTest::mouseRelease(status->viewport(), Qt::LeftButton, Qt::NoModifier, link);
        if (floating) ActivateWindow(InformationPane());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), view) << floating;
        QTest::keyClicks(QApplication::focusWidget(), "2");
        EXPECT_EQ(view->LineText(1), "b = 2") << floating;
        view->Send(QsciScintillaBase::SCI_UNDO);

        // Keys that reach the pane all the same, however late the window manager hands it the
        // keyboard, go to the editor until the next click into the pane.
        QTest::keyClicks(status, "3");
        EXPECT_EQ(view->LineText(1), "b = 3") << floating;
        view->Send(QsciScintillaBase::SCI_UNDO);
    }
    InformationPane()->setFloating(false);
    QTest::mouseClick(status->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(QApplication::focusWidget(), status);
    QTest::keyClicks(status, "4");
    EXPECT_EQ(view->LineText(1), "b = ");
}

TEST_F(InformationPaneTest, LinksLeadOnlyWhereTheyMay) {
    WriteHelpPage("DrawLine", "DrawLine page");
    const QString sample = WriteUserFile("Documents/Brambly/Samples/Snake/Snake.bas", "' snake\r\n");
    ASSERT_TRUE(Start());
    CHtmlCtrl* status = InformationPane()->StatusView();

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

// A pipe named as a sound is not handed to the player, which would wait on it for ever (an alarm
// ends the test should it).
TEST_F(InformationPaneTest, PlayTakesOnlyARegularFile) {
    const QString pipe = UserRoot() + "/home/sound.mp3";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(Start());
    alarm(60);
    InformationPane()->HelpView()->FollowLink("play:" + pipe);
    alarm(0);
    EXPECT_EQ(InformationPane()->HelpView()->SoundPlayer(), nullptr);
}

// Help keys come as the child typed them; samples shipped beside the IDE reach the documents
// folder at the first start, and a sample link opens the copy.
TEST_F(InformationPaneTest, HelpKeysInAnyCaseAndShippedSamples) {
    WriteHelpPage("DrawLine", "DrawLine page");
    WriteFile(IdeFolder() + "/samples/Snake/Snake.bas", "' shipped snake\r\n");
    ASSERT_TRUE(Start());
    InformationPane()->ShowHelpTopic("DRAWLINE");
    EXPECT_TRUE(HelpText().contains("DrawLine page"));

    InformationPane()->StatusView()->FollowLink("sample:Snake");
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), DocumentsFolder() + "/Brambly/Samples/Snake/Snake.bas");
    EXPECT_EQ(ReadFile(DocumentsFolder() + "/Brambly/Samples/Snake/Snake.bas"), "' shipped snake\r\n");
}

TEST_F(InformationPaneTest, InlineSvgIsDrawnIntoAnImage) {
    ASSERT_TRUE(Start());
    InformationPane()->WriteHtml(
        "<p>code</p><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
        "<rect width=\"40\" height=\"20\" fill=\"#000000\"/></svg>",
        StatusTab);
    const QVariant picture = InformationPane()->StatusView()->document()->resource(
        QTextDocument::ImageResource, QUrl(QString::fromStdString(ide::PictureSource(0))));
    const QImage image = picture.value<QImage>();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::black));
}

}  // namespace
