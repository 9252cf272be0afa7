// The IDE's main window: the ribbon, the tabbed editor windows, the Information pane docked at
// the right and the status bar with its one text pane. Its commands are one table
// (MainFrameActions.cpp): each row gives a command's label, icon, key, the rule of the core that
// enables it, its handler and its places on the ribbon. It gives the build and debug commands
// their function keys, and switches and keeps the visual look. The command flows are the core's;
// the window is what they talk to (MainFrameCommands.cpp). Files to open it asks the
// application for by its signals.
#pragma once

#include "ide/core/commands/CommandIds.h"
#include "ide/core/commands/CommandRules.h"
#include "ide/core/commands/CommandWindow.h"
#include "ide/core/commands/FunctionKeys.h"
#include "ide/core/debug/DebugFlow.h"
#include "ide/core/share/ShareFlow.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <map>
#include <optional>
#include <string>
#include <vector>

class CChildFrame;
class CEditorDoc;
class CEditorView;
class CFindDialog;
class COutputWnd;
class CRibbonBar;
class CRibbonCategory;
class IPrompts;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

// The window and its tests name the commands as the core does.
using enum ide::CommandId;

class CMainFrame : public QMainWindow, public ide::ICommandWindow {
    Q_OBJECT
public:
    // ideFolder holds the IDE, the runtime and the help pages; the user is asked through prompts,
    // programs (the runtime, exported programs) are started through launcher, and Share uploads
    // along shareRoute (the sharing server itself unless a test points it elsewhere).
    CMainFrame(const QString& ideFolder, IPrompts& prompts, ide::IProgramLauncher& launcher,
               const ide::SUploadRoute& shareRoute);
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return m_mdiArea; }
    CRibbonBar* Ribbon() const { return m_ribbon; }
    COutputWnd* InformationPane() const { return m_informationPane; }
    QAction* Action(int id) const { return m_actions.at(id); }
    // The chosen look command id.
    unsigned AppLook() const { return m_appLook; }
    // Opens a new editor window on the document in the area and makes it the current one.
    CChildFrame* OpenWindow(CEditorDoc* document);
    // Lists the files in the File menu's Recent Documents, newest first.
    void SetRecentFiles(const QStringList& files);
    // The current editor window and its view; null when none is open.
    CChildFrame* ActiveChildFrame() const;
    CEditorView* ActiveView() const;
    void ActivateView(CEditorView* view);
    void ActivateChild(QMdiSubWindow* window);

    // Shows the current editor window's title and enables the commands for it; called when
    // windows come, go or change their title.
    void OnActiveChildChanged();
    // Runs the command of a function key; true when the key is used up.
    bool PreTranslateKey(ide::FunctionKey key, bool shift, bool ctrl);

    // The command flows' window (MainFrameCommands.cpp).
    std::optional<std::string> SaveForCompile() override;
    std::string RuntimePath() const override;
    void ShowStatusPage(const std::string& html) override;
    // Line 0 puts the caret at the start of the document and marks nothing.
    void GoToSourceLine(const std::string& file, unsigned line, unsigned column, bool execution) override;
    void ClearExecutionMarkers() override;
    void BeginBusy(const std::string& text) override;
    // The status pane's text, painted at once (commands run without returning to the event loop).
    void SetStatusText(const std::string& text) override;
    void SetStatusText(const QString& text);
    void EndBusy() override;
    std::optional<std::string> AskSaveFileName(const ide::SSaveDialog& request) override;
    bool AskYesNo(const std::string& caption, const std::string& text) override;
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
    bool StartRun(const std::string& runtime, const std::string& programFile) override;
    bool PostToUi(std::function<void()> task) override;
    void Repeat(std::chrono::milliseconds interval, std::function<bool()> task) override;
    std::vector<ide::SDocumentBreakpoints> Breakpoints() const override;
    void BringToFront() override;
    void ShowDebugPhase(ide::DebugPhase phase) override;
    // Enables the commands for the current window and debugging state; called whenever
    // either changes.
    void UpdateCommandStates() override;

    // Sends the breakpoints of all open views to a debugged program.
    void SendBreakpoints() { m_debugFlow.SendBreakpoints(); }
    // Makes the main window the active one and gives the view the keyboard, also when a click
    // into the Information pane floating in a window of its own has made that one active.
    void GiveKeyboard(CEditorView* view);

    // Command handlers of the flows (MainFrameCommands.cpp).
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

    // Command handlers of the window (MainFrame.cpp).
    void OnShowHelp();
    void OnApplicationLook(unsigned look);
    void OnWindowsDialog();

    CRibbonCategory* m_homeCategory = nullptr;
    CRibbonCategory* m_debugCategory = nullptr;

    // Opens the files of a drop on the window or an editor.
    void OpenDroppedFiles(const QList<QUrl>& urls);

Q_SIGNALS:
    // A file is to be opened, or its open window brought to the front (a drop, a link).
    void FileOpenWanted(const QString& path);
    // A file of the Recent Documents menu was chosen.
    void RecentFileChosen(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A row of the command table.
    struct SCommandRow;
    static const std::vector<SCommandRow>& Commands();
    void CreateActions();
    void CreateFunctionKeys();
    void BuildRibbon();
    QAction* AddAction(int id, const QString& label, const QString& icon);
    // What the commands' rules look at, now.
    ide::SCommandState CommandState();

    // Command handlers of the editing and window commands (MainFrameActions.cpp).
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnAppExit();
    // The editor command whose Scintilla message is given, in the current editor.
    template <unsigned int Message>
    void OnEditorMessage();
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    void OnWindowNew();
    void OnAppAbout();
    // The open view of the file at the absolute path; null when none shows it.
    CEditorView* ViewOfFile(const QString& path) const;
    // Saves the documents of the windows (the Windows dialog's Save).
    void SaveWindows(const QList<QMdiSubWindow*>& windows);

    QString m_ideFolder;
    IPrompts& m_prompts;
    unsigned m_appLook;
    CRibbonBar* m_ribbon = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    QPointer<QMdiSubWindow> m_lastActiveChild;  // the area forgets its current window when a popup takes focus
    COutputWnd* m_informationPane = nullptr;
    QLabel* m_statusPane = nullptr;
    QMenu* m_recentFilesMenu = nullptr;
    CFindDialog* m_findDialog = nullptr;
    std::map<int, QAction*> m_actions;
    ide::IProgramLauncher& m_launcher;
    const ide::SUploadRoute& m_shareRoute;
    QTimer* m_repeatTimer = nullptr;
    // Last: the debugger ends its runtime and the share its upload before the window's parts go.
    ide::CDebugFlow m_debugFlow{*this};
    ide::CShareFlow m_shareFlow{*this};
};

// Commands in progress that have set a busy text in the status pane.
extern int BusyCount;
