// The typing aids in a real editor window: keys typed into the view under the offscreen
// platform, with the IDE's folders in a temporary place and no dialogs.
#include "ide/EditorApp.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/HtmlCtrl.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "ide/Prompts.h"

#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <QApplication>
#include <QMediaPlayer>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class CSilentPrompts : public IPrompts {
public:
    std::optional<QString> AskFileName(QWidget*, const SFileDialogRequest&) override { return std::nullopt; }
    void ShowError(QWidget*, const QString&) override {}
    SaveAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveAnswer::Discard; }
    void OpenInBrowser(const QString&) override {}
    std::optional<QString> AskFindText(QWidget*) override { return std::nullopt; }
};

// One IDE for all tests: its folder holds the template pages and a help page of DrawLine;
// home and the desktop's folders lie in a temporary folder.
class EditorTypingAids : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(variable, s_folder->path.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::filesystem::create_directories(*s_folder / "ide/help");
        for (const char* page : {"blank.html", "empty.html"}) {
            std::filesystem::copy_file(std::string(BRAMBLY_SOURCE_DIR) + "/help/" + page,
                                       *s_folder / "ide/help/" + page);
        }
        lib::WriteWholeFile(*s_folder / "ide/help/DrawLine.html", "<html><body>Draws a line.</body></html>");
        static int argc = 1;
        static char name[] = "EditorTypingAidsTest";
        static char* argv[] = {name, nullptr};
        s_application = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        s_prompts = new CSilentPrompts;
        s_editor = new CEditorApp(QString::fromStdString(*s_folder / "ide"), *s_prompts);
        ASSERT_TRUE(s_editor->InitInstance({}));
    }

    static void TearDownTestSuite() {
        delete s_editor;
        delete s_prompts;
        delete s_application;
        delete s_folder;
    }

    // A new untitled document's view, empty and focused.
    CEditorView* NewView() {
        s_editor->OnFileNew();
        return ActiveView();
    }

    CEditorView* ActiveView() {
        CEditorView* view = TheMainFrame->ActiveView();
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
    static QString HelpText() { return InformationPane->HelpView()->toPlainText(); }

    static TempFolder* s_folder;
    static QApplication* s_application;
    static CSilentPrompts* s_prompts;
    static CEditorApp* s_editor;
};

TempFolder* EditorTypingAids::s_folder = nullptr;
QApplication* EditorTypingAids::s_application = nullptr;
CSilentPrompts* EditorTypingAids::s_prompts = nullptr;
CEditorApp* EditorTypingAids::s_editor = nullptr;

TEST_F(EditorTypingAids, ParenthesisAfterAFunctionShowsItsParametersOrStepsOverAnEmptyList) {
    CEditorView* view = NewView();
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
    CEditorView* view = NewView();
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
    CEditorView* view = NewView();
    Type(view, "drawlin");
    ASSERT_TRUE(ListShown(view));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->Text(), "DrawLine()");
    EXPECT_EQ(Caret(view), 9);
    EXPECT_TRUE(TipShown(view));
}

TEST_F(EditorTypingAids, ListOffersTheProgramsOwnFunctionsAndNoMatchShowsNoList) {
    CEditorView* view = NewView();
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
    CEditorView* view = NewView();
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
    CEditorView* view = NewView();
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
}

TEST_F(EditorTypingAids, HashInAnUntitledDocumentOnlyAddsQuotes) {
    CEditorView* view = NewView();
    Type(view, "i = #");
    EXPECT_EQ(view->Text(), "i = #\"\"");
    EXPECT_EQ(Caret(view), 6);
    EXPECT_FALSE(ListShown(view));
}

TEST_F(EditorTypingAids, HashInASavedDocumentListsAndPreviewsItsDataFiles) {
    TempFolder folder;
    for (const char* name : {"ball.png", "jump.mp3", "notes.TXT", "other.bas", "clip.wav"})
        ASSERT_TRUE(lib::WriteWholeFile(folder / name, "x"));
    ASSERT_TRUE(lib::WriteWholeFile(folder / "game.bas", ""));
    ASSERT_NE(s_editor->OpenDocumentFile(QString::fromStdString(folder / "game.bas")), nullptr);
    CEditorView* view = ActiveView();
    Type(view, "i = #");
    ASSERT_TRUE(ListShown(view));
    EXPECT_EQ(ListSelection(view), "ball.png");
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(ListSelection(view), "jump.mp3");
    EXPECT_TRUE(HelpText().contains("jump.mp3"));
    EXPECT_TRUE(HelpText().contains("Play"));
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_TRUE(HelpText().contains("notes.TXT"));
    QTest::keyClick(view, Qt::Key_Down);  // the last item: the list stays on it
    EXPECT_EQ(ListSelection(view), "notes.TXT");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->Text(), "i = #\"notes.TXT\"");

    // The Play link of a sound's preview hands the file to the player.
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClick(view, Qt::Key_Return);
    Type(view, "j = #");
    QTest::keyClick(view, Qt::Key_Down);
    ASSERT_TRUE(HelpText().contains("Play"));
    InformationPane->HelpView()->FollowLink(QStringLiteral("play:") + QString::fromStdString(folder / "jump.mp3"));
    ASSERT_NE(InformationPane->HelpView()->SoundPlayer(), nullptr);
    EXPECT_EQ(InformationPane->HelpView()->SoundPlayer()->source(),
              QUrl::fromLocalFile(QString::fromStdString(folder / "jump.mp3")));
}

TEST_F(EditorTypingAids, InvalidUtf8KeepsTheKnownFunctions) {
    CEditorView* view = NewView();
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
