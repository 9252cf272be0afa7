// The IDE's main window: the ribbon, the tabbed editor windows, the Information pane docked at
// the right and the status bar with its one text pane. It routes every command to its handler,
// enables the commands by the rules of the window-free core, gives the build and debug commands
// their function keys, and switches the visual look. The build, debug and share handlers live in
// files of their own (BuildCommands.cpp, DebugCommands.cpp, ShareCommand.cpp).
#pragma once

#include "ide/core/CommandRules.h"
#include "ide/core/CompileRoad.h"
#include "ide/core/FunctionKeys.h"
#include "ide/core/ShareJob.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <string>

class CChildFrame;
class CEditorView;
class CFindDialog;
class COutputWnd;
class CRibbonBar;
class CRibbonCategory;
class QLabel;
class QMdiArea;
class QMenu;

namespace basic {
struct SCompilerMessage;
}

// The IDE's commands.
enum CommandId : int {
    ID_WINDOWS_DIALOG = 131,
    ID_COMPILE = 32771,
    ID_TOGGLE_INFORMATION = 32773,
    ID_SHOW_HELP = 32776,
    ID_DEBUG = 32778,
    ID_RUN = 32779,
    ID_GENERATE_EXE = 32780,
    ID_BREAK = 32781,
    ID_STOP = 32782,
    ID_CONTINUE = 32783,
    ID_STEP_INTO = 32784,
    ID_STEP_OVER = 32785,
    ID_STEP_OUT = 32786,
    ID_SHARE = 32787,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_EDIT_CLEAR = 57632,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_FIND = 57636,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_REPEAT = 57640,
    ID_EDIT_REPLACE = 57641,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_WINDOW_NEW = 57648,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_STATUS_BAR = 59393,
};

class CBusyScope;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return m_mdiArea; }
    CRibbonBar* Ribbon() const { return m_ribbon; }
    QAction* Action(int id) const { return m_actions.at(id); }
    // The current editor window and its view; null when none is open.
    CChildFrame* ActiveChildFrame() const;
    CEditorView* ActiveView() const;
    void ActivateView(CEditorView* view);
    void ActivateChild(QMdiSubWindow* window);

    // Enables the commands for the current window and debugging state; called whenever
    // either changes.
    void UpdateCommandStates();
    // Shows the current editor window's title and enables the commands for it; called when
    // windows come, go or change their title.
    void OnActiveChildChanged();
    // Runs the command of a function key; true when the key is used up.
    bool PreTranslateKey(ide::FunctionKey key, bool shift, bool ctrl);

    // The status pane's text, painted at once (commands run without returning to the event loop).
    void SetStatusText(const QString& text);

    // The shared road of the commands: saves the documents and gives the path of the current
    // editor's program (code-page text), which the compile road reads; false when there is
    // nothing to compile or the save was cancelled or failed.
    bool LoadProgramSource(std::string& path);
    // The road of Run, Export, Debug and Share: saves, starts the busy text "Compiling..." in busy
    // (it stays for the rest of the caller's command) and compiles the program in mode. Nothing
    // when there is nothing to compile, and nothing after showing the error page when it fails.
    std::optional<ide::SCompiledProgram> CompileActiveProgram(basic::CompilerMode mode,
                                                              std::optional<CBusyScope>& busy);
    void ShowMessage(const basic::SCompilerMessage& message);
    // Brings the editor of file (code-page text) to the front, opening it when needed, puts the
    // caret on the 1-based line and column (0: not given) and marks the line. Line 0 puts the
    // caret at the start of the document and marks nothing.
    void GoToSourceLine(const std::string& file, unsigned line, unsigned column, bool execution);
    // Makes the main window the active one and gives the view the keyboard, also when a click
    // into the Information pane floating in a window of its own has made that one active.
    void GiveKeyboard(CEditorView* view);
    void ClearExecutionMarkers();

    // Command handlers.
    void OnCompile();
    void OnRun();
    void OnGenerateExe();
    void OnDebug();
    void OnBreak();
    void OnStop();
    void OnContinue();
    void OnStepInto();
    void OnStepOver();
    void OnStepOut();
    void OnShare();
    // Ends the running share upload (the Status tab's Cancel).
    void OnCancelShare();
    void OnShowHelp();
    void OnApplicationLook(unsigned look);
    void OnWindowsDialog();

    // The debugged runtime's news, on the user-interface thread: it has connected, it stopped or
    // is about to crash (the debugger holds the state), it has ended or was stopped.
    void OnDebugHello();
    void OnDebugBreak();
    void OnProgramEnded();

    // Where Share's upload connects: the sharing server itself unless a test points it elsewhere.
    ide::SUploadRoute m_shareRoute;

    CRibbonCategory* m_homeCategory = nullptr;
    CRibbonCategory* m_debugCategory = nullptr;

    // Opens the files of a drop on the window or an editor.
    void OpenDroppedFiles(const QList<QUrl>& urls);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateFunctionKeys();
    void BuildRibbon();
    void RebuildRecentFilesMenu();
    QAction* AddAction(int id, const QString& label, const QString& icon);
    void RunKeyCommand(ide::KeyCommand command);

    // Whether each later command exists yet, and the debugger's state; each is answered by
    // the file of its handlers.
    bool BuildCommandsAvailable() const;
    bool ShareCommandAvailable() const;
    bool DebugCommandsAvailable() const;
    // The share upload's outcome, back on the user-interface thread.
    void OnShareEnded(const std::optional<ide::SShareOutcome>& outcome);
    // The Debug command's road: compile, write the program file, start the runtime.
    void StartDebugging();
    ide::SDebugState DebugState() const;

    CRibbonBar* m_ribbon = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    QPointer<QMdiSubWindow> m_lastActiveChild;  // the area forgets its current window when a popup takes focus
    COutputWnd* m_informationPane = nullptr;
    QLabel* m_statusPane = nullptr;
    QMenu* m_recentFilesMenu = nullptr;
    CFindDialog* m_findDialog = nullptr;
    std::map<int, QAction*> m_actions;
    // The share upload in progress and its busy text; the job goes first when the frame does.
    std::unique_ptr<CBusyScope> m_shareBusy;
    std::unique_ptr<ide::CShareJob> m_shareJob;
};

// The one main window.
extern CMainFrame* TheMainFrame;

// Commands in progress that have set a busy text in the status pane.
extern int BusyCount;

// Shows text in the status pane while a command runs; the pane is cleared when the outermost
// command ends (also when it leaves by an exception).
class CBusyScope {
public:
    explicit CBusyScope(const QString& text);
    ~CBusyScope();
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;
};

// Sends the breakpoints of all open views to a debugged program.
void SendBreakpoints();
