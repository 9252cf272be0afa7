// The typing aids in a real editor window: keys typed into the view under the offscreen
// platform, with the IDE's folders in a temporary place and no dialogs.
#include "IdeFixture.h"

#include "ide/CodePageText.h"
#include "ide/EditorView.h"
#include "ide/HtmlCtrl.h"
#include "ide/InformationPane.h"
#include "ide/OutputWnd.h"

#include <QMediaPlayer>
#include <QTest>

namespace {

class EditorTypingAids : public IdeFixture {
protected:
    // The IDE started on a new untitled document, whose view has the focus.
    CEditorView* StartUntitled() {
        EXPECT_TRUE(Start());
        return FocusedView();
    }

    CEditorView* FocusedView() {
        CEditorView* view = ActiveView();
        EXPECT_NE(view, nullptr);
        view->setFocus();
        return view;
    }

    static void Type(CEditorView* view, const char* keys) { QTest::keyClicks(view, keys); }
    static long Caret(CEditorView* view) { return view->Send(QsciScintillaBase::SCI_GETCURRENTPOS); }
    static bool ListShown(CEditorView* view) { return view->Send(QsciScintillaBase::SCI_AUTOCACTIVE) != 0; }
    static bool TipShown(CEditorView* view) { return view->Send(QsciScintillaBase::SCI_CALLTIPACTIVE) != 0; }
    static std::string ListSelection(CEditorView* view) {
        std::string text(256, '\0');
        text.resize(view->SendText(QsciScintillaBase::SCI_AUTOCGETCURRENTTEXT, 0, text.data()));
        return text;
    }
};

TEST_F(EditorTypingAids, ParenthesisAfterAFunctionShowsItsParametersOrStepsOverAnEmptyList) {
    CEditorView* view = StartUntitled();
    view->SetText("DrawLine");
    view->Send(QsciScintillaBase::SCI_GOTOPOS, 8);
    Type(view, "(");
    EXPECT_EQ(view->Text(), "DrawLine()");
    EXPECT_EQ(Caret(view), 9);
    EXPECT_TRUE(TipShown(view));

    view->SetText("Redraw");
    view->Send(QsciScintillaBase::SCI_GOTOPOS, 6);
    Type(view, "(");
    EXPECT_EQ(view->Text(), "Redraw()");
    EXPECT_EQ(Caret(view), 8);

    // Another letter case is another name: the bracket closes, no tip, caret inside.
    view->Send(QsciScintillaBase::SCI_CALLTIPCANCEL);
    view->SetText("drawline");
    view->Send(QsciScintillaBase::SCI_GOTOPOS, 8);
    Type(view, "(");
    EXPECT_EQ(view->Text(), "drawline()");
    EXPECT_EQ(Caret(view), 9);
    EXPECT_FALSE(TipShown(view));
}

TEST_F(EditorTypingAids, TypedNameCompletedByParenthesisGetsItsTip) {
    WriteHelpPage("DrawLine", "Draws a line.");
    CEditorView* view = StartUntitled();
    Type(view, "dr");
    EXPECT_FALSE(ListShown(view));
    Type(view, "a");  // the third letter opens the list
    EXPECT_TRUE(ListShown(view));
    Type(view, "wl(");
    EXPECT_EQ(view->Text(), "DrawLine()");
    EXPECT_EQ(Caret(view), 9);
    EXPECT_TRUE(TipShown(view));
    EXPECT_TRUE(HelpText().contains("Draws a line."));
}

TEST_F(EditorTypingAids, ChosenNameOpensItsArgumentList) {
    CEditorView* view = StartUntitled();
    Type(view, "drawlin");
    ASSERT_TRUE(ListShown(view));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->Text(), "DrawLine()");
    EXPECT_EQ(Caret(view), 9);
    EXPECT_TRUE(TipShown(view));
}

TEST_F(EditorTypingAids, ListOffersTheProgramsOwnFunctionsAndNoMatchShowsNoList) {
    CEditorView* view = StartUntitled();
    view->SetText("function MoveShip(dx, dy)\r\nend function\r\n");
    view->Send(QsciScintillaBase::SCI_DOCUMENTEND);
    Type(view, "mov");
    ASSERT_TRUE(ListShown(view));
    EXPECT_EQ(ListSelection(view), "MoveShip");
    view->Send(QsciScintillaBase::SCI_AUTOCCANCEL);
    Type(view, "eship(");
    EXPECT_TRUE(TipShown(view));
    EXPECT_TRUE(view->Text().ends_with("MoveShip()"));

    view->SetText("");
    Type(view, "xyz");
    EXPECT_FALSE(ListShown(view));
    EXPECT_EQ(view->Text(), "xyz");
}

TEST_F(EditorTypingAids, BracketsAndQuotesCloseOutsideStringsAndComments) {
    CEditorView* view = StartUntitled();
    Type(view, "a = [");
    EXPECT_EQ(view->Text(), "a = []");
    EXPECT_EQ(Caret(view), 5);

    view->SetText("");
    Type(view, "x = \"");
    EXPECT_EQ(view->Text(), "x = \"\"");
    EXPECT_EQ(Caret(view), 5);
    Type(view, "(\"");  // inside the string: nothing added
    EXPECT_EQ(view->Text(), "x = \"(\"\"");

    view->SetText("");
    Type(view, "' it's \"(#[");
    EXPECT_EQ(view->Text(), "' it's \"(#[");
    EXPECT_FALSE(ListShown(view));
}

TEST_F(EditorTypingAids, EnterIndentsAndClosesBlocks) {
    CEditorView* view = StartUntitled();
    Type(view, "  If x > 1 Then");
    view->Send(QsciScintillaBase::SCI_AUTOCCANCEL);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->Text(), "  If x > 1 Then\r\n  \t\r\n  end if");
    EXPECT_EQ(Caret(view), 20);
    Type(view, "y = 2");
    view->Send(QsciScintillaBase::SCI_AUTOCCANCEL);
    QTest::keyClick(view, Qt::Key_Return);
    // Two blanks and a tab reach column 4: one tab of indentation.
    EXPECT_EQ(view->Text(), "  If x > 1 Then\r\n  \ty = 2\r\n\t\r\n  end if");

    // Enter on an empty first line adds nothing but the line break.
    view->SetText("");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->Text(), "\r\n");
    EXPECT_EQ(Caret(view), 2);
}

TEST_F(EditorTypingAids, HashInAnUntitledDocumentOnlyAddsQuotes) {
    CEditorView* view = StartUntitled();
    Type(view, "i = #");
    EXPECT_EQ(view->Text(), "i = #\"\"");
    EXPECT_EQ(Caret(view), 6);
    EXPECT_FALSE(ListShown(view));
}

TEST_F(EditorTypingAids, HashInASavedDocumentListsAndPreviewsItsDataFiles) {
    for (const char* name : {"ball.png", "jump.mp3", "notes.TXT", "other.bas", "clip.wav"})
        WriteUserFile(QString("game/") + name, "x");
    ASSERT_TRUE(Start({WriteUserFile("game/game.bas", "")}));
    CEditorView* view = FocusedView();
    Type(view, "i = #");
    ASSERT_TRUE(ListShown(view));
    EXPECT_EQ(ListSelection(view), "ball.png");
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(ListSelection(view), "jump.mp3");
    EXPECT_TRUE(HelpText().contains("jump.mp3"));
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_TRUE(HelpText().contains("notes.TXT"));
    EXPECT_FALSE(HelpText().contains("jump.mp3"));
    QTest::keyClick(view, Qt::Key_Down);  // the last item: the list stays on it
    EXPECT_EQ(ListSelection(view), "notes.TXT");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->Text(), "i = #\"notes.TXT\"");
}

TEST_F(EditorTypingAids, PlayLinkOfASoundsPreviewHandsTheFileToThePlayer) {
    WriteUserFile("game/ball.png", "x");
    const QString sound = WriteUserFile("game/jump #1.mp3", "x");
    ASSERT_TRUE(Start({WriteUserFile("game/game.bas", "")}));
    CEditorView* view = FocusedView();
    Type(view, "j = #");
    ASSERT_TRUE(ListShown(view));
    QTest::keyClick(view, Qt::Key_Down);
    ASSERT_TRUE(HelpText().contains("jump #1.mp3"));
    const QString link = FirstLink(InformationPane->HelpView());
    EXPECT_EQ(link, "play:" + sound);
    InformationPane->HelpView()->FollowLink(link);
    ASSERT_NE(InformationPane->HelpView()->SoundPlayer(), nullptr);
    EXPECT_EQ(InformationPane->HelpView()->SoundPlayer()->source(), QUrl::fromLocalFile(sound));
}

TEST_F(EditorTypingAids, InvalidUtf8KeepsTheKnownFunctions) {
    CEditorView* view = StartUntitled();
    view->SetText("function Fly(height)\r\n");
    view->Send(QsciScintillaBase::SCI_DOCUMENTEND);
    Type(view, "fly");
    ASSERT_TRUE(ListShown(view));
    view->Send(QsciScintillaBase::SCI_AUTOCCANCEL);
    // Bytes of an 8-bit code page, not UTF-8: the table found before stays.
    view->SetText("print(\"caf\xE9\")\r\nfunction Swim(\xFF)\r\n");
    view->Send(QsciScintillaBase::SCI_DOCUMENTEND);
    Type(view, "fly");
    ASSERT_TRUE(ListShown(view));
    EXPECT_EQ(ListSelection(view), "Fly");
    Type(view, "(");
    EXPECT_TRUE(TipShown(view));
    EXPECT_TRUE(view->Text().ends_with("Fly()"));
}

}  // namespace
