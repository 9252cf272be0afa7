// Debugging in the offscreen IDE with the real runtime: F5 with a breakpoint stops the program
// there with the arrow, the Debug tab and the variables on the Status tab; F10 steps to the next
// line; F5 runs it to its end, which brings Home and "Program stopped" back; Shift+F5 ends a
// program at a break.
#include "IdeFixture.h"
#include "ide/EditorView.h"
#include "ide/MainFrame.h"
#include "ide/Ribbon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>

#include <chrono>
#include <functional>

namespace {

// Only a broken runtime makes a test wait this long for the debugged program.
constexpr std::chrono::seconds kSafetyLimit{60};

class DebugCommandsTest : public IdeFixture {
protected:
    void SetUp() override {
        IdeFixture::SetUp();
        // The runtime beside the IDE, and the program file in the temporary user folders.
        QFile::link(QString(BRAMBLY_BINARY_DIR "/bin/vumo"), IdeFolder() + "/vumo");
        qputenv("TMPDIR", UserRoot().toUtf8());
        qputenv("SDL_VIDEODRIVER", "offscreen");
        qputenv("SDL_AUDIODRIVER", "dummy");
        const QString source = WriteUserFile("game.bas",
                                             "a = 1\n"
                                             "$g = \"<b>\"\n"
                                             "b = a + 1\n"
                                             "c = b * 2\n"
                                             "Quit()\n");
        ASSERT_TRUE(Start({source}));
        view = ActiveView();
        ASSERT_NE(view, nullptr);
    }

    // Runs the window's events until the condition holds; false after the safety limit.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
        while (!condition() && std::chrono::steady_clock::now() < limit)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }

    bool AtBreak() const { return MainFrame()->Action(ID_STEP_OVER)->isEnabled(); }
    bool DebugTabShown() const { return MainFrame()->Ribbon()->ActiveCategory() == MainFrame()->m_debugCategory; }
    // The 0-based line with the current-statement arrow, or -1.
    long ArrowLine() const { return view->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, 1 << MARKER_CURRENT); }

    CEditorView* view = nullptr;
};

TEST_F(DebugCommandsTest, StopAtABreakpointStepAndRunToTheEnd) {
    view->ToggleBreakpoint(3);
    EXPECT_TRUE(MainFrame()->PreTranslateKey(ide::FunctionKey::F5, false, false));  // Debug

    ASSERT_TRUE(WaitFor([this] { return AtBreak(); })) << StatusText().toStdString();
    EXPECT_TRUE(DebugTabShown());
    EXPECT_FALSE(MainFrame()->Action(ID_DEBUG)->isEnabled());
    EXPECT_FALSE(MainFrame()->Action(ID_BREAK)->isEnabled());
    EXPECT_TRUE(MainFrame()->Action(ID_STOP)->isEnabled());
    EXPECT_EQ(ArrowLine(), 2);
    const QString page = StatusText();
    EXPECT_TRUE(page.contains("Program Interrupted")) << page.toStdString();
    EXPECT_TRUE(page.contains("At line #3 in file: game.bas")) << page.toStdString();
    EXPECT_TRUE(page.contains("a = 1")) << page.toStdString();
    EXPECT_TRUE(page.contains("$g = \"<b>\"")) << page.toStdString();

    EXPECT_TRUE(MainFrame()->PreTranslateKey(ide::FunctionKey::F10, false, false));  // Step Over
    ASSERT_TRUE(WaitFor([this] { return AtBreak() && ArrowLine() == 3; })) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains("b = 2")) << StatusText().toStdString();

    EXPECT_TRUE(MainFrame()->PreTranslateKey(ide::FunctionKey::F5, false, false));  // Continue
    ASSERT_TRUE(WaitFor([this] { return !DebugTabShown(); }));
    EXPECT_TRUE(StatusText().contains("Program stopped")) << StatusText().toStdString();
    EXPECT_EQ(ArrowLine(), -1);
    EXPECT_TRUE(MainFrame()->Action(ID_DEBUG)->isEnabled());
    EXPECT_FALSE(MainFrame()->Action(ID_STOP)->isEnabled());
    EXPECT_FALSE(MainFrame()->Action(ID_BREAK)->isEnabled());
    EXPECT_FALSE(EditDebugHintPending);
}

TEST_F(DebugCommandsTest, BreakpointSetWhileRunningAndStop) {
    view->ToggleBreakpoint(2);
    MainFrame()->OnDebug();
    ASSERT_TRUE(WaitFor([this] { return AtBreak(); }));
    EXPECT_EQ(ArrowLine(), 1);

    // A breakpoint set at a break is sent at once and is where Continue stops next.
    view->ToggleBreakpoint(4);
    MainFrame()->OnContinue();
    EXPECT_EQ(ArrowLine(), -1);
    ASSERT_TRUE(WaitFor([this] { return AtBreak() && ArrowLine() == 3; }));

    // Shift+F5 asks the program to end; nothing more can be asked of it until it has.
    EXPECT_TRUE(MainFrame()->PreTranslateKey(ide::FunctionKey::F5, true, false));  // Shift+F5: Stop
    EXPECT_FALSE(MainFrame()->Action(ID_STOP)->isEnabled());
    EXPECT_FALSE(MainFrame()->Action(ID_STEP_OVER)->isEnabled());
    ASSERT_TRUE(WaitFor([this] { return !DebugTabShown(); }));
    EXPECT_TRUE(StatusText().contains("Program stopped"));
    EXPECT_FALSE(MainFrame()->Action(ID_STOP)->isEnabled());
    EXPECT_FALSE(MainFrame()->Action(ID_CONTINUE)->isEnabled());
    EXPECT_TRUE(MainFrame()->Action(ID_DEBUG)->isEnabled());
}

// A runaway recursion is reported at the call that overflowed, with the arrow on that line of
// its file; an untitled document that is open is not taken for the place of the error.
TEST_F(DebugCommandsTest, AStackOverflowMarksTheCallThatOverflowed) {
    view->SetText(
        "FUNCTION Forever(n)\n"
        "  Forever = Forever(n + 1)\n"
        "END FUNCTION\n"
        "print(Forever(1))\n");
    app->OnFileNew();
    CEditorView* untitled = ActiveView();
    ASSERT_NE(untitled, view);
    MainFrame()->ActivateView(view);
    MainFrame()->OnDebug();

    ASSERT_TRUE(WaitFor([this] { return AtBreak(); })) << StatusText().toStdString();
    const QString page = StatusText();
    EXPECT_TRUE(page.contains("Program is About to Crash")) << page.toStdString();
    EXPECT_TRUE(page.contains("Stack overflow")) << page.toStdString();
    EXPECT_TRUE(page.contains("At line #2 in file: game.bas")) << page.toStdString();
    EXPECT_TRUE(page.contains("In Function: Forever")) << page.toStdString();
    EXPECT_EQ(ActiveView(), view);
    EXPECT_EQ(ArrowLine(), 1);
    EXPECT_EQ(untitled->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, 1 << MARKER_CURRENT), -1);

    MainFrame()->OnStop();
    EXPECT_TRUE(WaitFor([this] { return StatusText().contains("Program stopped"); }));
}

// A place in no file opens no document and leaves the active one, an untitled one too.
TEST_F(DebugCommandsTest, APlaceInNoFileOpensNothing) {
    app->OnFileNew();
    CEditorView* untitled = ActiveView();
    MainFrame()->ActivateView(view);
    MainFrame()->GoToSourceLine("", 0, 0, true);
    MainFrame()->GoToSourceLine("", 3, 0, true);
    EXPECT_EQ(ActiveView(), view);
    EXPECT_EQ(untitled->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, 1 << MARKER_CURRENT), -1);
    EXPECT_EQ(ArrowLine(), -1);
}

// Without a runtime beside the IDE, or with a program that does not compile, nothing starts: the
// Error page says why and the debugging commands stay off.
TEST_F(DebugCommandsTest, NothingStartsWithoutARuntimeOrAProgram) {
    QFile::remove(IdeFolder() + "/vumo");
    MainFrame()->OnDebug();
    EXPECT_TRUE(StatusText().contains("Cannot start Vumo")) << StatusText().toStdString();
    EXPECT_FALSE(MainFrame()->Action(ID_STOP)->isEnabled());
    EXPECT_TRUE(MainFrame()->Action(ID_DEBUG)->isEnabled());
    EXPECT_FALSE(EditDebugHintPending);

    view->SetText("x = (\n");
    MainFrame()->OnDebug();
    EXPECT_FALSE(StatusText().contains("Cannot start Vumo")) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains("Error")) << StatusText().toStdString();
    EXPECT_FALSE(MainFrame()->Action(ID_STOP)->isEnabled());
}

}  // namespace
