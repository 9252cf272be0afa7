// Debugging in the offscreen IDE with the real runtime: F5 with a breakpoint stops the program
// there with the arrow, the Debug tab and the variables on the Status tab; F10 steps to the next
// line; F5 runs it to its end, which brings Home and "Program stopped" back; Shift+F5 stops a
// program at a break.
#include "ide/EditorApp.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/HtmlCtrl.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "ide/Prompts.h"
#include "ide/Ribbon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Only a broken runtime makes a test wait this long for the debugged program.
constexpr std::chrono::seconds kSafetyLimit{60};

// Every question is answered with "cancel".
class CCancellingPrompts : public IPrompts {
public:
    std::optional<QString> AskFileName(QWidget*, const SFileDialogRequest&) override { return std::nullopt; }
    void ShowError(QWidget*, const QString&) override {}
    SaveAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveAnswer::Discard; }
    void OpenInBrowser(const QString&) override {}
    std::optional<QString> AskFindText(QWidget*) override { return std::nullopt; }
};

class DebugCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new fs::path(fs::temp_directory_path() / ("ide-debug-commands-" + std::to_string(getpid())));
        fs::create_directories(*folder);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"})
            setenv(name, folder->c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        static int argc = 1;
        static char name[] = "DebugCommandsTest";
        static char* argv[] = {name, nullptr};
        application = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }
    static void TearDownTestSuite() {
        delete application;
        fs::remove_all(*folder);
        delete folder;
    }

    void SetUp() override {
        source = (*folder / "game.bas").string();
        std::ofstream(source) << "a = 1\n"
                                 "$g = \"<b>\"\n"
                                 "b = a + 1\n"
                                 "c = b * 2\n"
                                 "Quit()\n";
        editor = std::make_unique<CEditorApp>(QString(BRAMBLY_BINARY_DIR "/bin"), prompts);
        ASSERT_TRUE(editor->InitInstance({QString::fromStdString(source)}));
        view = TheMainFrame->ActiveView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { editor.reset(); }

    // Runs the window's events until the condition holds; false after the safety limit.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
        while (!condition() && std::chrono::steady_clock::now() < limit)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }

    static bool AtBreak() { return TheMainFrame->Action(ID_STEP_OVER)->isEnabled(); }
    static bool DebugTabShown() { return TheMainFrame->Ribbon()->ActiveCategory() == TheMainFrame->m_debugCategory; }
    static QString StatusText() { return TheMainFrame->InformationPaneWindow()->StatusView()->toPlainText(); }
    // The 0-based line with the current-statement arrow, or -1.
    long ArrowLine() const { return view->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, 1 << MARKER_CURRENT); }

    static fs::path* folder;
    static QApplication* application;
    std::string source;
    CCancellingPrompts prompts;
    std::unique_ptr<CEditorApp> editor;
    CEditorView* view = nullptr;
};

fs::path* DebugCommandsTest::folder = nullptr;
QApplication* DebugCommandsTest::application = nullptr;

TEST_F(DebugCommandsTest, StopAtABreakpointStepAndRunToTheEnd) {
    if (!TheMainFrame->Action(ID_COMPILE)->isEnabled()) GTEST_SKIP() << "the compile road is not in this build";
    view->ToggleBreakpoint(3);
    EXPECT_TRUE(TheMainFrame->PreTranslateKey(ide::FunctionKey::F5, false, false));  // Debug

    ASSERT_TRUE(WaitFor(AtBreak)) << StatusText().toStdString();
    EXPECT_TRUE(DebugTabShown());
    EXPECT_FALSE(TheMainFrame->Action(ID_DEBUG)->isEnabled());
    EXPECT_FALSE(TheMainFrame->Action(ID_BREAK)->isEnabled());
    EXPECT_TRUE(TheMainFrame->Action(ID_STOP)->isEnabled());
    EXPECT_EQ(ArrowLine(), 2);
    const QString page = StatusText();
    EXPECT_TRUE(page.contains("Program Interrupted")) << page.toStdString();
    EXPECT_TRUE(page.contains("At line #3 in file: game.bas")) << page.toStdString();
    EXPECT_TRUE(page.contains("a = 1")) << page.toStdString();
    EXPECT_TRUE(page.contains("$g = \"<b>\"")) << page.toStdString();

    EXPECT_TRUE(TheMainFrame->PreTranslateKey(ide::FunctionKey::F10, false, false));  // Step Over
    ASSERT_TRUE(WaitFor([this] { return AtBreak() && ArrowLine() == 3; })) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains("b = 2")) << StatusText().toStdString();

    EXPECT_TRUE(TheMainFrame->PreTranslateKey(ide::FunctionKey::F5, false, false));  // Continue
    ASSERT_TRUE(WaitFor([] { return !DebugTabShown(); }));
    EXPECT_TRUE(StatusText().contains("Program stopped")) << StatusText().toStdString();
    EXPECT_EQ(ArrowLine(), -1);
    EXPECT_FALSE(TheMainFrame->Action(ID_STOP)->isEnabled());
    EXPECT_FALSE(TheMainFrame->Action(ID_BREAK)->isEnabled());
    EXPECT_FALSE(EditDebugHintPending);
}

TEST_F(DebugCommandsTest, BreakpointSetWhileRunningAndStop) {
    if (!TheMainFrame->Action(ID_COMPILE)->isEnabled()) GTEST_SKIP() << "the compile road is not in this build";
    view->ToggleBreakpoint(2);
    TheMainFrame->OnDebug();
    ASSERT_TRUE(WaitFor(AtBreak));
    EXPECT_EQ(ArrowLine(), 1);

    // A breakpoint set at a break is sent at once and is where Continue stops next.
    view->ToggleBreakpoint(4);
    TheMainFrame->OnContinue();
    EXPECT_EQ(ArrowLine(), -1);
    ASSERT_TRUE(WaitFor([this] { return AtBreak() && ArrowLine() == 3; }));

    EXPECT_TRUE(TheMainFrame->PreTranslateKey(ide::FunctionKey::F5, true, false));  // Shift+F5: Stop
    EXPECT_FALSE(DebugTabShown());
    EXPECT_TRUE(StatusText().contains("Program stopped"));
    EXPECT_FALSE(TheMainFrame->Action(ID_STOP)->isEnabled());
    EXPECT_FALSE(TheMainFrame->Action(ID_CONTINUE)->isEnabled());
}

}  // namespace
