// The typing aids in a real editor window: keys typed into the view under the offscreen
// platform, with the IDE's folders in a temporary place and no dialogs.
#include "IdeFixture.h"
#include "TypedKeys.h"

#include "ide/CodePageText.h"
#include "ide/EditorView.h"
#include "ide/HtmlCtrl.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMediaPlayer>
#include <QTest>

namespace {

class EditorTypingAids : public IdeFixture {
protected:
    // The IDE started on a new untitled document, whose view has the focus. Its line ends are
    // CR LF, as those of a file that has them: the texts below are written with them.
    CEditorView* StartUntitled() {
        EXPECT_TRUE(Start());
        CEditorView* view = FocusedView();
        view->Send(QsciScintillaBase::SCI_SETEOLMODE, QsciScintillaBase::SC_EOL_CRLF);
        return view;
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
    // Keys typed into the editor, from the text before them with the caret at its end and the
    // clipboard holding the text given, and the exact text after them.
    struct Case {
        const char* before;
        const char* keys;
        const char* after;
        const char* clipboard = "";
    };
    template <std::size_t N>
    void TypeRows(const Case (&cases)[N]) {
        CEditorView* view = StartUntitled();
        for (const Case& c : cases) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
            view->SetText(c.before);
            view->Send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
            view->Send(QsciScintillaBase::SCI_DOCUMENTEND);
            TypeKeys(view, QString::fromUtf8(c.keys));
            view->Send(QsciScintillaBase::SCI_AUTOCCANCEL);
            EXPECT_EQ(view->Text(), c.after) << c.before << c.keys;
        }
    }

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

TEST_F(EditorTypingAids, ParenthesisTakesANameFromTheListOnlyAfterAMoveThroughIt) {
    WriteHelpPage("DrawLine", "Draws a line.");
    CEditorView* view = StartUntitled();
    Type(view, "dr");
    EXPECT_FALSE(ListShown(view));
    Type(view, "a");  // the third letter opens the list
    EXPECT_TRUE(ListShown(view));
    Type(view, "wl");
    TypeKeys(view, "{Down}{Up}(");
    EXPECT_EQ(view->Text(), "DrawLine()");
    EXPECT_EQ(Caret(view), 9);
    EXPECT_TRUE(TipShown(view));
    EXPECT_TRUE(HelpText().contains("Draws a line."));

    // Without a move the child's own name stays, and gets its closer.
    view->SetText("");
    Type(view, "drawl");
    ASSERT_TRUE(ListShown(view));
    Type(view, "(");
    EXPECT_FALSE(ListShown(view));
    EXPECT_EQ(view->Text(), "drawl()");
    EXPECT_EQ(Caret(view), 6);
}

TEST_F(EditorTypingAids, ChosenNameOpensItsArgumentList) {
    CEditorView* view = StartUntitled();
    Type(view, "drawlin");
    ASSERT_TRUE(ListShown(view));
    QTest::keyClick(view, Qt::Key_Tab);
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
    QTest::keyClick(view, Qt::Key_Tab);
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
    Type(view, "(\"");  // inside the string: nothing added, the closing quote typed over
    EXPECT_EQ(view->Text(), "x = \"(\"");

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

// Keys typed into the editor, each row from the text before it with the caret at its end, and
// the exact text after them.
TEST_F(EditorTypingAids, TypedKeysGiveTheTextAfter) {
    const Case cases[] = {
        // A closer typed where the aid put one steps over it.
        {"", "print(\"hi\")", "print(\"hi\")"},
        {"", "x = \"ab\"", "x = \"ab\""},
        {"", "print(a)", "print(a)"},
        {"", "a[1] = b[i]", "a[1] = b[i]"},
        {"", "print(f(a, \"x\"), [1])", "print(f(a, \"x\"), [1])"},
        {"", "print(\"(\")", "print(\"(\")"},
        {"", "t = GetTime()", "t = GetTime()"},
        {"", "i = #\"C.mp3\"", "i = #\"C.mp3\""},
        // Closers the aid put in none for, or that are stepped over already, are typed.
        {"f(a)", "{Left})", "f(a))"},
        {"", "f(a){Left})", "f(a))"},
        {"", "f(a{End})", "f(a))"},
        {"", "x = \"a\"{Left}\"", "x = \"a\"\""},
        // A quote right after a closed string opens a new one.
        {"", "x = \"a\"\"", "x = \"a\"\"\""},
        {"", "x = \"a\" & \"b\"", "x = \"a\" & \"b\""},
        // Inside strings and comments nothing is added.
        {"", "x = \"([\"", "x = \"([\""},
        {"", "' say \"hi\" (now)", "' say \"hi\" (now)"},
        {"", "x = 1 ' f(a", "x = 1 ' f(a"},
        // Enter behind closers the aid put at the end of the line.
        {"", "function F(a){Enter}", "function F(a)\r\n\t\r\nend function"},
        {"", "x = f(g(a{Enter}", "x = f(g(a))\r\n"},
        {"", "x = f(a{Left}{Enter}", "x = f(\r\na)"},
        // Enter takes a name from the list only after a move through it.
        {"", "n = size{Enter}", "n = size\r\n"},
        {"", "x = max{Enter}y = 1", "x = max\r\ny = 1"},
        {"", "n = siz{Down}{Enter}", "n = Size()"},
        {"", "n = siz{Tab}", "n = Size()"},
        {"", "n = siz{Esc}{Enter}", "n = siz\r\n"},
        // Branch and end lines move back to the line that opened their block.
        {"", "if a then{Enter}x = 1{Enter}else{Enter}y = 2", "if a then\r\n\tx = 1\r\nelse\r\n\ty = 2\r\nend if"},
        {"", "if a then{Enter}x = 1{Enter}elseif b then{Enter}y = 2",
         "if a then\r\n\tx = 1\r\nelseif b then\r\n\ty = 2\r\nend if"},
        {"if a then\r\n\tx = 1\r\n", "else{Enter}", "if a then\r\n\tx = 1\r\nelse\r\n\t"},
        {"while a\r\n\tx = 1\r\n\t", "wend{Enter}", "while a\r\n\tx = 1\r\nwend\r\n"},
        {"for i = 1 to 3\r\n\tif i > 1 then\r\n\t\tx = i\r\n\t\t", "end if{Enter}",
         "for i = 1 to 3\r\n\tif i > 1 then\r\n\t\tx = i\r\n\tend if\r\n\t"},
        {"function F(a)\r\n\tF = a\r\n\t", "END FUNCTION{Enter}", "function F(a)\r\n\tF = a\r\nEND FUNCTION\r\n"},
        {"", "\tx = 1{Enter}next{Enter}", "\tx = 1\r\n\tnext\r\n\t"},
        // The aid's edit is an undo step of its own, the line break another.
        // A block opened in front of a statement wraps it: the end line goes below it.
        {"x = 1", "{Home}if a then{Enter}", "if a then\r\n\tx = 1\r\nend if"},
        {"x = 1", "{Home}while a{Enter}y = 2{Enter}", "while a\r\n\ty = 2\r\n\tx = 1\r\nwend"},
        {"", "if a then{Enter}{Undo}", "if a then\r\n"},
        {"", "if a then{Enter}{Undo}{Undo}", "if a then"},
        {"", "if a then{Enter}x = 1{Enter}else{Enter}{Undo}", "if a then\r\n\tx = 1\r\n\telse\r\n\r\nend if"},
        // After an undo or redo of an aid's edit the caret is where it was before it or after it.
        {"", "x = ({Undo}{Redo}a", "x = (a)"},
        {"", "x = ({Undo}{Redo}a){Enter}", "x = (a)\r\n"},
        {"", "x = a[{Undo}{Redo}1{Enter}", "x = a[1]\r\n"},
        {"", "if a then{Enter}{Undo}{Redo}x", "if a then\r\n\tx\r\nend if"},
        {"", "if a then{Enter}x = 1{Enter}else{Enter}{Undo}y", "if a then\r\n\tx = 1\r\n\telse\r\ny\r\nend if"},
        {"", "if a then{Enter}x = 1{Enter}else{Enter}{Undo}{Redo}y", "if a then\r\n\tx = 1\r\nelse\r\n\ty\r\nend if"},
        {"for i = 1 to 3\r\n\tx = i\r\n\t", "next{Enter}{Undo}{Redo}y", "for i = 1 to 3\r\n\tx = i\r\nnext\r\ny"},
        {"", "print({Backspace}{Undo}x", "print(x)"},
        // An end line typed right above the one the editor wrote for its block takes its place.
        {"", "if a then{Enter}x = 1{Enter}end if{Enter}y = 2", "if a then\r\n\tx = 1\r\nend if\r\ny = 2"},
        {"", "while a{Enter}x = 1{Enter}WEND{Enter}", "while a\r\n\tx = 1\r\nWEND\r\n"},
        {"", "for i = 1 to 3{Enter}Next{Enter}", "for i = 1 to 3\r\nNext\r\n"},
        {"", "function F(){Enter}if a then{Enter}x = 1{Enter}end if{Enter}End Function{Enter}",
         "function F()\r\n\tif a then\r\n\t\tx = 1\r\n\tend if\r\nEnd Function\r\n"},
        {"", "if a then{Enter}x = 1{Enter}end if{Enter}{Undo}{Undo}{Undo}y",
         "if a then\r\n\tx = 1\r\n\tend ify\r\nend if"},
        // Not another block's end line, nor one the child has changed.
        {"", "if a then{Enter}next{Enter}", "if a then\r\nnext\r\n\r\nend if"},
        {"", "if a then{Enter}x = 1{Down}{End}{Backspace}f{Up}{End}{Enter}end if{Enter}",
         "if a then\r\n\tx = 1\r\nend if\r\n\r\nend if"},
        // Backspace right after an opener takes the closer the editor put behind it.
        {"", "print({Backspace}", "print"},
        {"", "print({Backspace}(x)", "print(x)"},
        {"", "DrawCirle({Backspace}{Backspace}{Backspace}{Backspace}rcle(1, 2, 3)", "DrawCircle(1, 2, 3)"},
        {"", "x = \"{Backspace}\"ab\"", "x = \"ab\""},
        {"", "a[{Backspace}[1] = 2", "a[1] = 2"},
        {"", "f(a{Backspace}{Backspace}", "f"},
        {"f()", "{Left}{Backspace}", "f)"},
        // "(" takes a name from the list only after a move through it.
        {"", "Play(1)", "Play(1)"},
        {"", "Clear()", "Clear()"},
        {"", "n = siz{Down}(", "n = Size()"},
        // Closers outlast the caret leaving their line.
        {"x = 1\r\n", "DrawCircle({Up}{Down}100, 100, 20)", "x = 1\r\nDrawCircle(100, 100, 20)"},
        {"x = 1\r\n", "a[{Up}{Down}1] = \"{Up}{Down}b\"", "x = 1\r\na[1] = \"b\""},
        // A line the editor only indented holds no blanks once the caret has left it.
        {"", "if a then{Enter}x = 1{Enter}{Down}{End}{Enter}y = 2", "if a then\r\n\tx = 1\r\n\r\nend if\r\ny = 2"},
        {"", "if a then{Enter}{Enter}x = 1", "if a then\r\n\r\n\tx = 1\r\nend if"},
        {"", "\tx = 1{Enter}{Up}", "\tx = 1\r\n"},
        // A forgotten opener added in front of what it is for gets no closer.
        {"x = a + b) * 2", "{Home}{Right}{Right}{Right}{Right}(", "x = (a + b) * 2"},
        {"a1] = 5", "{Home}{Right}[", "a[1] = 5"},
        {"print(Hello\")", "{Home}{Right}{Right}{Right}{Right}{Right}{Right}\"", "print(\"Hello\")"},
        {"", "x = (a + b) * 2", "x = (a + b) * 2"},
        // A quote behind a letter or digit ends a text: no partner, and the closer after it is typed over.
        {"", "print(Hello\")", "print(Hello\")"},
        {"", "x = a1\"", "x = a1\""},
        // An end line the editor wrote follows its opener line: it goes when the line is emptied or
        // removed, and becomes the end line of the block the line opens now, in the same undo step.
        {"",
         "while a < 3{Enter}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}"
         "{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}",
         ""},
        {"",
         "while a < 3{Enter}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}"
         "{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Undo}hile a < 3",
         "while a < 3\r\nwend"},
        {"", "while a < 3{Enter}x = 1{Up}{Home}{Shift+Down}{Delete}", "\tx = 1"},
        {"", "while a{Enter}x = 1{Up}{End}{Shift+Home}{Backspace}", "\r\n\tx = 1"},
        {"", "if a < 3 then{Enter}x = 1{Up}{End}{Shift+Home}while a < 3", "while a < 3\r\n\tx = 1\r\nwend"},
        {"", "for i = 1 to 3{Enter}x = i{Up}{End}{Shift+Home}while i < 3", "while i < 3\r\n\tx = i\r\nwend"},
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}if a < 3 then", "if a < 3 then\r\n\tx = 1\r\nend if"},
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}if{Undo}", "i\r\n\tx = 1\r\nwend"},
        {"", "while a{Enter}if b then{Enter}x = 1{Up}{Up}{End}{Shift+Home}for i = 1 to 3",
         "for i = 1 to 3\r\n\tif b then\r\n\t\tx = 1\r\n\tend if\r\nnext"},
        // An opener turned into a statement takes the end line with it; an end line the child has
        // touched stays.
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}x = 2", "x = 2\r\n\tx = 1"},
        {"", "if a < 3 then{Enter}x = 1{Down}{End}{Backspace}f{Up}{Up}{End}{Shift+Home}while a < 3",
         "while a < 3\r\n\tx = 1\r\nend if"},
        // No list on a word that is a whole name already: the keys stay the editor's.
        {"floor = 400\r\n", "y = floor{Down}{End}{Enter}y = y + 1", "floor = 400\r\ny = floor\r\ny = y + 1"},
        {"max = 0\r\n", "x = 1 + max{Up}{End}{Backspace}10", "max = 10\r\nx = 1 + max"},
        {"", "total = size{Home}if total > 0 then", "if total > 0 thentotal = size"},
        {"", "best = max{Tab}' the biggest", "best = max\t' the biggest"},
        {"draw = 1\r\n", "x = draw{Down}{Enter}", "draw = 1\r\nx = draw\r\n"},
        // Home and End move the caret and close the list.
        {"", "n = flo{Home}x", "xn = flo"},
        {"", "n = flo{End}{Enter}", "n = flo\r\n"},
        // A name with the brackets it brought is one undo step.
        {"", "Dra{Tab}{Undo}w", "Draw"},
        {"", "n = siz{Down}({Undo}e", "n = size"},
        {"", "Dra{Tab}{Undo}{Redo}1", "DrawCircle(1)"},
        // Ctrl+Shift+Z redoes, as Ctrl+Y does.
        {"", "x = ({Undo}{Ctrl+Shift+Z}a", "x = (a)"},
        {"", "if a then{Enter}{Undo}{Undo}{Ctrl+Shift+Z}", "if a then\r\n"},
        // A name that stands only in a REM line is no name of the program's code: the list offers.
        {"rem draw the ship\r\n", "x = draw{Tab}", "rem draw the ship\r\nx = DrawCircle()"},
        // The rest of the line decides: no ")" where one waits for its "(", no second quote where
        // the quote typed ends or opens a text with one already there.
        {"print \"hi\")", "{Home}{Right}{Right}{Right}{Right}{Right}(", "print( \"hi\")"},
        {"print(\"Hello world\")",
         "{Home}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}\" & name & \"",
         "print(\"Hello\" & name & \" world\")"},
    };
    TypeRows(cases);
}

// The editor's own end lines follow the block structure however the text around them changes:
// undo and redo, selections typed over, lines cleared and retyped, cut and pasted, and keys typed
// in front of or behind them. A line the child typed on is the child's.
TEST_F(EditorTypingAids, EndLinesTheEditorWroteFollowTheirBlocks) {
    const Case cases[] = {
        // Undo and redo bring the end line back as the editor's.
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}{Paste}", "if a < 3 then\r\n\tx = 1\r\nend if",
         "if a < 3 then"},
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}{Paste}{Undo}", "while a < 3\r\n\tx = 1\r\nwend",
         "if a < 3 then"},
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}{Paste}{Undo}{End}{Shift+Home}for a = 1 to 3",
         "for a = 1 to 3\r\n\tx = 1\r\nnext", "if a < 3 then"},
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}{Paste}{Undo}{Redo}", "if a < 3 then\r\n\tx = 1\r\nend if",
         "if a < 3 then"},
        // An inner opener deleted takes its own end line, not the outer block's.
        {"", "if a then{Enter}if b then{Enter}x = 1{Down}{End}{Enter}y = 2{Up}{Up}{Up}{End}{Shift+Home}{Delete}",
         "if a then\r\n\t\r\n\t\tx = 1\r\n\ty = 2\r\nend if"},
        // An opener indented with Tab keeps its end line; a block opened in its body gets its own.
        {"", "if a then{Enter}x = 1{Up}{Home}{Shift+Down}{Shift+Down}{Tab}{Up}{End}{Shift+Home}while a{Down}",
         "\tif a then\r\n\t\twhile a\r\n\t\twend\r\nend if"},
        // An opener typed over a selection keeps its end line through Backspace.
        {"", "if a then{Enter}x = 1{Up}{End}{Shift+Home}while a < 4{Backspace}3", "while a < 3\r\n\tx = 1\r\nwend"},
        // An opener line cleared and retyped gets its end line once the caret leaves it.
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}{Delete}", "\r\n\tx = 1"},
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}{Delete}while a < 3{Down}", "while a < 3\r\n\tx = 1\r\nwend"},
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}{Delete}while a < 3", "while a < 3\r\n\tx = 1"},
        // An indented opener deleted from its first letter takes its end line along.
        {"", "while b{Enter}if a then{Enter}x = 1{Up}{Home}{Shift+Down}{Delete}", "while b\r\n\t\tx = 1\r\nwend"},
        // An opener line cut and pasted leaves its block closed.
        {"y = 0\r\n", "while a < 3{Enter}x = 1{Up}{Home}{Shift+Down}{Cut}", "y = 0\r\n\tx = 1"},
        {"y = 0\r\n", "while a < 3{Enter}x = 1{Up}{Home}{Shift+Down}{Cut}{Paste}",
         "y = 0\r\nwhile a < 3\r\n\tx = 1\r\nwend"},
        {"y = 0\r\n", "while a < 3{Enter}x = 1{Up}{Home}{Shift+Down}{Cut}{Up}{Paste}",
         "while a < 3\r\nwend\r\ny = 0\r\n\tx = 1"},
        // An opener typed in front of a block, and a keyword typo fixed after Enter.
        {"if a then\r\n\tx = 1\r\nend if", "{Ctrl+Home}for i = 1 to 3{Enter}",
         "for i = 1 to 3\r\n\tif a then\r\n\tx = 1\r\nend if\r\nnext"},
        {"", "if a then{Enter}x = 1{Down}{End}{Enter}y = 2{Ctrl+Home}for i = 1 to 3",
         "for i = 1 to 3if a then\r\n\tx = 1\r\nend if\r\ny = 2"},
        {"", "if a then{Enter}x = 1{Down}{End}{Enter}y = 2{Ctrl+Home}for i = 1 to 3{Enter}",
         "for i = 1 to 3\r\n\tif a then\r\n\tx = 1\r\nend if\r\nnext\r\ny = 2"},
        {"", "while a{Enter}x = 1{Up}{Home}y = 0{Enter}", "y = 0\r\nwhile a\r\n\tx = 1\r\nwend"},
        {"", "funtion Jump(){Enter}x = 1{Up}{Home}{Right}{Right}{Right}c{Down}",
         "function Jump()\r\nend function\r\nx = 1"},
        // A word that begins like an opener flips nothing while it is typed.
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}for", "for\r\n\tx = 1\r\nwend"},
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}forward = 10", "forward = 10\r\n\tx = 1"},
        {"", "while a < 3{Enter}x = 1{Up}{End}{Shift+Home}for{Down}", "for\r\n\tx = 1\r\nnext"},
        // Text typed behind the end line makes it the child's.
        {"", "while a < 3{Enter}x = 1{Down}{End} ' loop{Up}{Up}{End}{Shift+Home}{Delete}",
         "\r\n\tx = 1\r\nwend ' loop"},
        // Undone all the way back and redone all the way forward, the end lines are the editor's still.
        {"",
         "if a then{Enter}x = 1{Down}{End}{Enter}while b{Enter}y = "
         "2{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}"
         "{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Undo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{"
         "Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{"
         "Redo}{Redo}{Redo}{Redo}{Redo}{Redo}{Up}{End}{Shift+Home}for i = 1 to 2",
         "if a then\r\n\tx = 1\r\nend if\r\nfor i = 1 to 2\r\n\ty = 2\r\nnext"},
        // Typing on an opener line that changes no block is one undo step, as on any line.
        {"", "if a < 3 then{Enter}x = 1{Up}{End}{Left}{Left}{Left}{Left}{Left} and b > 2",
         "if a < 3 and b > 2 then\r\n\tx = 1\r\nend if"},
        {"", "if a < 3 then{Enter}x = 1{Up}{End}{Left}{Left}{Left}{Left}{Left} and b > 2{Undo}",
         "if a < 3 then\r\n\tx = 1\r\nend if"},
        {"", "x = 1{Enter}y{Backspace}{Backspace}{Backspace}{Undo}", "x = 1\r\ny"},
        // An end line typed beside the editor's takes its place once the caret leaves it.
        {"", "for i = 1 to 3{Enter}x = i{Enter}next", "for i = 1 to 3\r\n\tx = i\r\n\tnext\r\nnext"},
        {"", "for i = 1 to 3{Enter}x = i{Enter}next{Up}", "for i = 1 to 3\r\n\tx = i\r\n\tnext"},
    };
    TypeRows(cases);
}

// Two windows on one document both hear its edits: the end lines stay the editor's in either.
TEST_F(EditorTypingAids, EndLinesFollowTheirBlocksWithTwoWindowsOnOneDocument) {
    CEditorView* first = StartUntitled();
    TypeKeys(first, "while a < 3{Enter}x = 1");
    MainFrame()->Action(ID_WINDOW_NEW)->trigger();
    CEditorView* second = FocusedView();
    ASSERT_NE(second, first);
    second->Send(QsciScintillaBase::SCI_GOTOPOS, 0);
    TypeKeys(second, "{End}{Shift+Home}if a < 3 then");
    EXPECT_EQ(second->Text(), "if a < 3 then\r\n\tx = 1\r\nend if");
    TypeKeys(second, "{End}{Shift+Home}for i = 1 to 3");
    EXPECT_EQ(second->Text(), "for i = 1 to 3\r\n\tx = 1\r\nnext");
    TypeKeys(second, "{Undo}{Undo}{Undo}{End}{Shift+Home}{Delete}");
    EXPECT_EQ(first->Text(), "\r\n\tx = 1");
}

// The end lines are settled before the program is saved, and so before it is compiled or run.
TEST_F(EditorTypingAids, SaveSettlesTheEndLines) {
    struct SaveCase {
        const char* keys;
        const char* saved;
    };
    const SaveCase cases[] = {
        {"for i = 1 to 3{Enter}x = i{Enter}next", "for i = 1 to 3\n\tx = i\n\tnext"},
        {"while a < 3{Enter}x = 1{Up}{End}{Shift+Home}{Delete}while a < 3", "while a < 3\n\tx = 1\nwend"},
    };
    // An empty file has no line ends of its own: the platform's are written.
    const QString path = WriteUserFile("game/game.bas", "");
    ASSERT_TRUE(Start({path}));
    CEditorView* view = FocusedView();
    for (const SaveCase& c : cases) {
        view->SetText("");
        TypeKeys(view, QString::fromUtf8(c.keys));
        view->Send(QsciScintillaBase::SCI_AUTOCCANCEL);
        MainFrame()->Action(ID_FILE_SAVE)->trigger();
        EXPECT_EQ(ReadFile(path).toStdString(), c.saved) << c.keys;
    }

    // Paste and Compile by the mouse: the pasted end line takes the place of the editor's.
    view->SetText("");
    TypeKeys(view, "for i = 1 to 3{Enter}x = i{Enter}");
    QGuiApplication::clipboard()->setText("next");
    MainFrame()->Action(ID_EDIT_PASTE)->trigger();
    MainFrame()->Action(ID_COMPILE)->trigger();
    EXPECT_EQ(ReadFile(path).toStdString(), "for i = 1 to 3\n\tx = i\n\tnext");
}

TEST_F(EditorTypingAids, ClickOnAListItemLetsEnterTakeIt) {
    CEditorView* view = StartUntitled();
    Type(view, "n = dra");
    ASSERT_TRUE(ListShown(view));
    QListWidget* list = view->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    QListWidgetItem* item = list->findItems("DrawLine", Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    const QRect place = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->Text(), "n = DrawLine()");
}

TEST_F(EditorTypingAids, NameTakenByDoubleClickIsOneUndoStep) {
    CEditorView* view = StartUntitled();
    Type(view, "n = dra");
    ASSERT_TRUE(ListShown(view));
    QListWidget* list = view->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    QListWidgetItem* item = list->findItems("DrawLine", Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    const QPoint place = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place);
    EXPECT_EQ(view->Text(), "n = DrawLine()");
    TypeKeys(view, "{Undo}w");
    EXPECT_EQ(view->Text(), "n = draw");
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
    const QString link = FirstLink(InformationPane()->HelpView());
    EXPECT_EQ(link, "play:" + sound);
    InformationPane()->HelpView()->FollowLink(link);
    ASSERT_NE(InformationPane()->HelpView()->SoundPlayer(), nullptr);
    EXPECT_EQ(InformationPane()->HelpView()->SoundPlayer()->source(), QUrl::fromLocalFile(sound));
}

TEST_F(EditorTypingAids, InvalidUtf8KeepsTheKnownFunctions) {
    CEditorView* view = StartUntitled();
    view->SetText("function Flying(height)\r\n");
    view->Send(QsciScintillaBase::SCI_DOCUMENTEND);
    Type(view, "fly");
    ASSERT_TRUE(ListShown(view));
    view->Send(QsciScintillaBase::SCI_AUTOCCANCEL);
    // Bytes of an 8-bit code page, not UTF-8: the table found before stays.
    view->SetText("print(\"caf\xE9\")\r\nfunction Swim(\xFF)\r\n");
    view->Send(QsciScintillaBase::SCI_DOCUMENTEND);
    Type(view, "fly");
    ASSERT_TRUE(ListShown(view));
    EXPECT_EQ(ListSelection(view), "Flying");
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(TipShown(view));
    EXPECT_TRUE(view->Text().ends_with("Flying()"));
}

}  // namespace
