// The main window's commands as actions, and the ribbon that shows them: the File menu behind the
// application button, the Home and Debug categories, the Style menu and About in the tab row.
#include "ide/MainFrame.h"

#include "ide/ChildFrame.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/FindDialog.h"
#include "ide/Looks.h"
#include "ide/OutputWnd.h"
#include "ide/Printing.h"
#include "ide/Ribbon.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>

QAction* CMainFrame::AddAction(int id, const QString& label, const QString& icon) {
    auto* action = new QAction(label, this);
    if (!icon.isEmpty()) action->setIcon(QIcon::fromTheme(icon));
    m_actions[id] = action;
    return action;
}

void CMainFrame::CreateActions() {
    // Where a command's key works: in the whole window, only in the editor (whose control
    // handles the editing keys itself), or elsewhere (the control itself, the function-key dispatch).
    enum class KeyScope { Window, Editor, Elsewhere };
    struct SCommand {
        int id;
        const char* label;
        const char* icon;
        KeyScope scope;
        QKeySequence key;  // shown in the tooltip
    };
    const SCommand commands[] = {
        {ID_FILE_NEW, "&New", "document-new", KeyScope::Window, QKeySequence::New},
        {ID_FILE_OPEN, "&Open...", "document-open", KeyScope::Window, QKeySequence::Open},
        {ID_FILE_SAVE, "&Save", "document-save", KeyScope::Window, QKeySequence::Save},
        {ID_FILE_SAVE_AS, "Save &As...", "document-save-as", KeyScope::Elsewhere, {}},
        {ID_FILE_PRINT, "Print", "document-print", KeyScope::Window, QKeySequence::Print},
        {ID_FILE_PRINT_DIRECT, "&Quick Print", "document-print-direct", KeyScope::Elsewhere, {}},
        {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "document-print-preview", KeyScope::Elsewhere, {}},
        {ID_FILE_PRINT_SETUP, "Print Set&up", "document-page-setup", KeyScope::Elsewhere, {}},
        {ID_FILE_CLOSE, "&Close", "document-close", KeyScope::Elsewhere, {}},
        {ID_APP_EXIT, "E&xit", "application-exit", KeyScope::Elsewhere, {}},
        {ID_EDIT_PASTE, "Paste", "edit-paste", KeyScope::Elsewhere, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {ID_EDIT_CUT, "Cut", "edit-cut", KeyScope::Elsewhere, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {ID_EDIT_COPY, "Copy", "edit-copy", KeyScope::Elsewhere, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {ID_EDIT_UNDO, "Undo", "edit-undo", KeyScope::Elsewhere, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {ID_EDIT_SELECT_ALL, "Select All", "edit-select-all", KeyScope::Elsewhere, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {ID_EDIT_CLEAR, "Delete", "edit-delete", KeyScope::Elsewhere, QKeySequence(Qt::Key_Delete)},
        {ID_EDIT_FIND, "Find", "edit-find", KeyScope::Editor, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {ID_EDIT_REPEAT, "Find Next", "go-down-search", KeyScope::Editor, QKeySequence(Qt::Key_F3)},
        {ID_EDIT_REPLACE, "Replace", "edit-find-replace", KeyScope::Editor, QKeySequence(Qt::CTRL | Qt::Key_H)},
        {ID_WINDOWS_DIALOG, "Windows", "window", KeyScope::Elsewhere, {}},
        {ID_WINDOW_NEW, "&New Window", "window-new", KeyScope::Elsewhere, {}},
        {ID_COMPILE, "Compile", "run-build", KeyScope::Elsewhere, QKeySequence(Qt::CTRL | Qt::Key_F7)},
        {ID_DEBUG, "Debug", "debug-run", KeyScope::Elsewhere, QKeySequence(Qt::Key_F5)},
        {ID_RUN, "Run", "media-playback-start", KeyScope::Elsewhere, QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {ID_GENERATE_EXE, "Export", "document-export", KeyScope::Elsewhere, {}},
        {ID_SHARE, "Share", "document-share", KeyScope::Elsewhere, {}},
        {ID_APP_ABOUT, "About", "help-about", KeyScope::Elsewhere, {}},
        {ID_SHOW_HELP, "Help", "help-contents", KeyScope::Elsewhere, {}},
        {ID_BREAK, "Break", "media-playback-pause", KeyScope::Elsewhere, QKeySequence(Qt::Key_Pause)},
        {ID_STOP, "Stop", "process-stop", KeyScope::Elsewhere, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        {ID_CONTINUE, "Continue", "debug-execute-from-cursor", KeyScope::Elsewhere, QKeySequence(Qt::Key_F5)},
        {ID_STEP_OVER, "Step Over", "debug-step-over", KeyScope::Elsewhere, QKeySequence(Qt::Key_F10)},
        {ID_STEP_INTO, "Step Into", "debug-step-into", KeyScope::Elsewhere, QKeySequence(Qt::Key_F11)},
        {ID_STEP_OUT, "Step Out", "debug-step-out", KeyScope::Elsewhere, QKeySequence(Qt::SHIFT | Qt::Key_F11)},
    };
    for (const SCommand& command : commands) {
        QAction* action = AddAction(command.id, QString::fromLatin1(command.label), QString::fromLatin1(command.icon));
        action->setProperty("shortcutText", command.key.toString(QKeySequence::NativeText));
        if (command.scope == KeyScope::Elsewhere) continue;
        action->setShortcut(command.key);
        if (command.scope == KeyScope::Window) {
            addAction(action);
        } else {
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            m_mdiArea->addAction(action);
        }
    }

    // New and Open are the application's: it connects them.
    connect(m_actions.at(ID_FILE_SAVE), &QAction::triggered, this, [this] {
        if (CEditorView* view = ActiveView()) view->GetDocument()->DoFileSave();
    });
    connect(m_actions.at(ID_FILE_SAVE_AS), &QAction::triggered, this, [this] {
        if (CEditorView* view = ActiveView()) view->GetDocument()->DoSave(QString());
    });
    connect(m_actions.at(ID_FILE_CLOSE), &QAction::triggered, this, [this] {
        if (CChildFrame* frame = ActiveChildFrame()) frame->close();
    });
    connect(m_actions.at(ID_FILE_PRINT), &QAction::triggered, this,
            [this] { PrintView(ActiveView(), true, m_prompts); });
    connect(m_actions.at(ID_FILE_PRINT_DIRECT), &QAction::triggered, this,
            [this] { PrintView(ActiveView(), false, m_prompts); });
    connect(m_actions.at(ID_FILE_PRINT_PREVIEW), &QAction::triggered, this, [this] { PrintPreview(ActiveView()); });
    connect(m_actions.at(ID_FILE_PRINT_SETUP), &QAction::triggered, this, [this] { PrintSetup(this); });
    connect(m_actions.at(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);

    const std::pair<int, unsigned int> editCommands[] = {
        {ID_EDIT_PASTE, QsciScintillaBase::SCI_PASTE}, {ID_EDIT_CUT, QsciScintillaBase::SCI_CUT},
        {ID_EDIT_COPY, QsciScintillaBase::SCI_COPY},   {ID_EDIT_UNDO, QsciScintillaBase::SCI_UNDO},
        {ID_EDIT_CLEAR, QsciScintillaBase::SCI_CLEAR}, {ID_EDIT_SELECT_ALL, QsciScintillaBase::SCI_SELECTALL},
    };
    for (const auto& [id, message] : editCommands) {
        connect(m_actions.at(id), &QAction::triggered, this, [this, message = message] {
            if (CEditorView* view = ActiveView()) view->Send(message);
        });
    }
    m_findDialog = new CFindDialog(this, [this] { return ActiveView(); });
    connect(m_actions.at(ID_EDIT_FIND), &QAction::triggered, this, [this] { m_findDialog->Open(ActiveView(), false); });
    connect(m_actions.at(ID_EDIT_REPLACE), &QAction::triggered, this,
            [this] { m_findDialog->Open(ActiveView(), true); });
    connect(m_actions.at(ID_EDIT_REPEAT), &QAction::triggered, this, [this] { m_findDialog->FindNext(ActiveView()); });

    connect(m_actions.at(ID_WINDOWS_DIALOG), &QAction::triggered, this, &CMainFrame::OnWindowsDialog);
    connect(m_actions.at(ID_WINDOW_NEW), &QAction::triggered, this, [this] {
        if (CEditorView* view = ActiveView()) OpenWindow(view->GetDocument());
    });
    connect(m_actions.at(ID_COMPILE), &QAction::triggered, this, &CMainFrame::OnCompile);
    connect(m_actions.at(ID_DEBUG), &QAction::triggered, this, &CMainFrame::OnDebug);
    connect(m_actions.at(ID_RUN), &QAction::triggered, this, &CMainFrame::OnRun);
    connect(m_actions.at(ID_GENERATE_EXE), &QAction::triggered, this, &CMainFrame::OnGenerateExe);
    connect(m_actions.at(ID_SHARE), &QAction::triggered, this, &CMainFrame::OnShare);
    connect(m_actions.at(ID_APP_ABOUT), &QAction::triggered, this,
            [this] { m_informationPane->ShowHelpTopic("about"); });
    connect(m_actions.at(ID_SHOW_HELP), &QAction::triggered, this, &CMainFrame::OnShowHelp);
    connect(m_actions.at(ID_BREAK), &QAction::triggered, this, &CMainFrame::OnBreak);
    connect(m_actions.at(ID_STOP), &QAction::triggered, this, &CMainFrame::OnStop);
    connect(m_actions.at(ID_CONTINUE), &QAction::triggered, this, &CMainFrame::OnContinue);
    connect(m_actions.at(ID_STEP_OVER), &QAction::triggered, this, &CMainFrame::OnStepOver);
    connect(m_actions.at(ID_STEP_INTO), &QAction::triggered, this, &CMainFrame::OnStepInto);
    connect(m_actions.at(ID_STEP_OUT), &QAction::triggered, this, &CMainFrame::OnStepOut);

    QAction* statusBarShown = AddAction(ID_VIEW_STATUS_BAR, QStringLiteral("Status Bar"), QString());
    statusBarShown->setCheckable(true);
    statusBarShown->setChecked(true);
    connect(statusBarShown, &QAction::toggled, statusBar(), &QWidget::setVisible);
    QAction* informationShown = m_informationPane->toggleViewAction();
    informationShown->setText(QStringLiteral("Information"));
    m_actions[ID_TOGGLE_INFORMATION] = informationShown;

    auto* looks = new QActionGroup(this);
    for (unsigned look = FirstMenuLook; look <= LastLook; ++look) {
        QAction* action = AddAction(static_cast<int>(look), LookLabel(look), QString());
        action->setCheckable(true);
        action->setChecked(look == m_appLook);
        looks->addAction(action);
        connect(action, &QAction::triggered, this, [this, look] { OnApplicationLook(look); });
    }
}

void CMainFrame::BuildRibbon() {
    m_ribbon = new CRibbonBar(this);
    setMenuWidget(m_ribbon);

    auto* fileMenu = new QMenu(QStringLiteral("File"), this);
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS}) fileMenu->addAction(m_actions.at(id));
    QMenu* printMenu = fileMenu->addMenu(QIcon::fromTheme("document-print"), QStringLiteral("Print"));
    printMenu->addSection(QStringLiteral("Preview and print the document"));
    for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP}) {
        printMenu->addAction(m_actions.at(id));
    }
    fileMenu->addSeparator();
    fileMenu->addAction(m_actions.at(ID_FILE_CLOSE));
    fileMenu->addSeparator();
    m_recentFilesMenu = fileMenu->addMenu(QStringLiteral("Recent Documents"));
    m_recentFilesMenu->setEnabled(false);
    fileMenu->addSeparator();
    fileMenu->addAction(m_actions.at(ID_APP_EXIT));
    m_ribbon->SetApplicationMenu(QIcon(QStringLiteral(":/brambly.svg")), QStringLiteral("File"), fileMenu);
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT_DIRECT})
        m_ribbon->AddQuickAccess(m_actions.at(id));

    m_homeCategory = m_ribbon->AddCategory(QStringLiteral("&Home"));
    CRibbonPanel* edit = m_homeCategory->AddPanel(QStringLiteral("Edit"));
    edit->AddLarge(m_actions.at(ID_EDIT_PASTE));
    edit->AddSmall(m_actions.at(ID_EDIT_CUT));
    edit->AddSmall(m_actions.at(ID_EDIT_COPY));
    CRibbonPanel* search = m_homeCategory->AddPanel(QStringLiteral("Search"));
    search->AddSmall(m_actions.at(ID_EDIT_FIND));
    search->AddSmall(m_actions.at(ID_EDIT_REPLACE));
    CRibbonPanel* view = m_homeCategory->AddPanel(QStringLiteral("View"));
    view->AddCheckBox(m_actions.at(ID_VIEW_STATUS_BAR));
    view->AddCheckBox(m_actions.at(ID_TOGGLE_INFORMATION));
    CRibbonPanel* window = m_homeCategory->AddPanel(QStringLiteral("Window"));
    auto* windowMenu = new QMenu(this);
    windowMenu->addAction(m_actions.at(ID_WINDOW_NEW));
    window->AddLargeSplit(m_actions.at(ID_WINDOWS_DIALOG), windowMenu);
    CRibbonPanel* brambly = m_homeCategory->AddPanel(QStringLiteral("Brambly"));
    for (int id : {ID_COMPILE, ID_DEBUG, ID_RUN, ID_GENERATE_EXE, ID_SHARE}) brambly->AddLarge(m_actions.at(id));
    brambly->AddSmall(m_actions.at(ID_APP_ABOUT));
    brambly->AddSmall(m_actions.at(ID_SHOW_HELP));

    m_debugCategory = m_ribbon->AddCategory(QStringLiteral("&Debug"));
    CRibbonPanel* debug = m_debugCategory->AddPanel(QStringLiteral("Debug"));
    for (int id : {ID_BREAK, ID_STOP, ID_CONTINUE, ID_STEP_OVER, ID_STEP_INTO, ID_STEP_OUT})
        debug->AddLarge(m_actions.at(id));

    auto* styleMenu = new QMenu(this);
    for (unsigned look = FirstMenuLook; look <= LastLook; ++look)
        styleMenu->addAction(m_actions.at(static_cast<int>(look)));
    m_ribbon->AddTabRowMenu(QStringLiteral("Style"), QStringLiteral("Modify Visual Style"), styleMenu);
    m_ribbon->AddTabRowButton(m_actions.at(ID_APP_ABOUT));
    m_ribbon->SetActiveCategory(m_homeCategory);
}

void CMainFrame::SetRecentFiles(const QStringList& files) {
    m_recentFilesMenu->clear();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* action =
            m_recentFilesMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] { Q_EMIT RecentFileChosen(path); });
    }
    m_recentFilesMenu->setEnabled(!files.isEmpty());
}
