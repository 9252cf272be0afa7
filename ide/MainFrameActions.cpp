// The main window's commands: the table with one row per command, the actions made from it and
// their handlers, their enabling, and the ribbon that shows them: the File menu behind the
// application button, the Home and Debug categories, the Style menu and About in the tab row. A
// new command is an id in ide/core/commands/CommandIds.h, a row here and its handler.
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

namespace {

// Where a command's key works: in the whole window, only in the editor (whose control handles the
// editing keys itself), or elsewhere (the control itself, the function-key dispatch).
enum class KeyScope { Window, Editor, Elsewhere };

// Where the ribbon shows a command, as bits: a row may name several places, or none (a command of
// its key alone). In a panel a command is a small button unless Large is among its places.
enum RibbonPlace : unsigned {
    // A row whose places are zero matches no place test, because places & place is then zero for
    // every place asked. commandsAt and fillPanel skip it, but the row still gets its action, its
    // tooltip and, by scope, its key. Undo, Select All, Delete and Find Next are such rows.
    NotOnRibbon = 0,
    FileMenu = 1u << 0,        // the application button's menu, above Print
    PrintMenu = 1u << 1,       // the File menu's Print menu
    FileMenuMiddle = 1u << 2,  // the File menu, between Print and Recent Documents
    FileMenuEnd = 1u << 3,     // the File menu, below Recent Documents
    QuickAccess = 1u << 4,     // the quick-access toolbar
    EditPanel = 1u << 5,
    SearchPanel = 1u << 6,
    WindowPanel = 1u << 7,  // a large button whose arrow opens the WindowMenu commands
    WindowMenu = 1u << 8,
    BramblyPanel = 1u << 9,
    DebugPanel = 1u << 10,  // the Debug category's panel
    TabRow = 1u << 11,      // the right end of the tab row
    // Large is not a place of its own. It is ORed with a panel bit, and fillPanel reads it only to
    // choose AddLarge over AddSmall. No call here asks commandsAt or fillPanel for Large alone.
    Large = 1u << 12,
};

}  // namespace

// One row drives everything about a command. id keys m_actions, label and icon make the QAction,
// key becomes its shortcut (unless scope is Elsewhere) and its tooltip suffix, rule decides
// enabling, and places decide where BuildRibbon shows it.
struct CMainFrame::SCommandRow {
    ide::CommandId id;
    const char* label;
    const char* icon;  // a name of the icon theme
    KeyScope scope;
    QKeySequence key;  // shown in the tooltip
    // Handed with the current SCommandState to ide::CommandEnabled in UpdateCommandStates.
    ide::CommandRule rule;
    void (CMainFrame::*handler)();  // null: the application connects it
    unsigned places;                // RibbonPlace bits
};

// A function-local static, built on the first call and shared by CreateActions,
// UpdateCommandStates and BuildRibbon. The order of the rows is the order in which each ribbon
// place and panel lists its commands.
const std::vector<CMainFrame::SCommandRow>& CMainFrame::Commands() {
    using enum KeyScope;
    using enum ide::CommandRule;
    using Sci = QsciScintillaBase;
    // An empty sequence: CreateActions adds no key to the tooltip for the rows that use it.
    const QKeySequence noKey;
    // Debug and Continue both carry F5, and Break, Stop and the steps carry Pause, Shift+F5, F10
    // and F11. All of them are Elsewhere, so no action takes these keys as a shortcut and Qt meets
    // no ambiguous shortcut; the tooltips still show them.
    static const std::vector<SCommandRow> commands = {
        {ID_FILE_NEW, "&New", "document-new", Window, QKeySequence::New, Always, nullptr, FileMenu | QuickAccess},
        {ID_FILE_OPEN, "&Open...", "document-open", Window, QKeySequence::Open, Always, nullptr,
         FileMenu | QuickAccess},
        {ID_FILE_SAVE, "&Save", "document-save", Window, QKeySequence::Save, EditorWindow, &CMainFrame::OnFileSave,
         FileMenu | QuickAccess},
        {ID_FILE_SAVE_AS, "Save &As...", "document-save-as", Elsewhere, noKey, EditorWindow, &CMainFrame::OnFileSaveAs,
         FileMenu},
        {ID_FILE_PRINT, "Print", "document-print", Window, QKeySequence::Print, EditorWindow, &CMainFrame::OnFilePrint,
         PrintMenu},
        {ID_FILE_PRINT_DIRECT, "&Quick Print", "document-print-direct", Elsewhere, noKey, EditorWindow,
         &CMainFrame::OnFilePrintDirect, PrintMenu | QuickAccess},
        {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "document-print-preview", Elsewhere, noKey, EditorWindow,
         &CMainFrame::OnFilePrintPreview, PrintMenu},
        {ID_FILE_PRINT_SETUP, "Print Set&up", "document-page-setup", Elsewhere, noKey, Always,
         &CMainFrame::OnFilePrintSetup, PrintMenu},
        {ID_FILE_CLOSE, "&Close", "document-close", Elsewhere, noKey, EditorWindow, &CMainFrame::OnFileClose,
         FileMenuMiddle},
        {ID_APP_EXIT, "E&xit", "application-exit", Elsewhere, noKey, Always, &CMainFrame::OnAppExit, FileMenuEnd},
        {ID_EDIT_PASTE, "Paste", "edit-paste", Elsewhere, Qt::CTRL | Qt::Key_V, EditorWindow,
         &CMainFrame::OnEditorMessage<Sci::SCI_PASTE>, EditPanel | Large},
        {ID_EDIT_CUT, "Cut", "edit-cut", Elsewhere, Qt::CTRL | Qt::Key_X, EditorWindow,
         &CMainFrame::OnEditorMessage<Sci::SCI_CUT>, EditPanel},
        {ID_EDIT_COPY, "Copy", "edit-copy", Elsewhere, Qt::CTRL | Qt::Key_C, EditorWindow,
         &CMainFrame::OnEditorMessage<Sci::SCI_COPY>, EditPanel},
        {ID_EDIT_UNDO, "Undo", "edit-undo", Elsewhere, Qt::CTRL | Qt::Key_Z, EditorWindow,
         &CMainFrame::OnEditorMessage<Sci::SCI_UNDO>, NotOnRibbon},
        {ID_EDIT_SELECT_ALL, "Select All", "edit-select-all", Elsewhere, Qt::CTRL | Qt::Key_A, EditorWindow,
         &CMainFrame::OnEditorMessage<Sci::SCI_SELECTALL>, NotOnRibbon},
        {ID_EDIT_CLEAR, "Delete", "edit-delete", Elsewhere, Qt::Key_Delete, EditorWindow,
         &CMainFrame::OnEditorMessage<Sci::SCI_CLEAR>, NotOnRibbon},
        {ID_EDIT_FIND, "Find", "edit-find", Editor, Qt::CTRL | Qt::Key_F, EditorWindow, &CMainFrame::OnEditFind,
         SearchPanel},
        {ID_EDIT_REPEAT, "Find Next", "go-down-search", Editor, Qt::Key_F3, EditorWindow, &CMainFrame::OnEditRepeat,
         NotOnRibbon},
        {ID_EDIT_REPLACE, "Replace", "edit-find-replace", Editor, Qt::CTRL | Qt::Key_H, EditorWindow,
         &CMainFrame::OnEditReplace, SearchPanel},
        {ID_WINDOWS_DIALOG, "Windows", "window", Elsewhere, noKey, Always, &CMainFrame::OnWindowsDialog, WindowPanel},
        {ID_WINDOW_NEW, "&New Window", "window-new", Elsewhere, noKey, EditorWindow, &CMainFrame::OnWindowNew,
         WindowMenu},
        {ID_COMPILE, "Compile", "run-build", Elsewhere, Qt::CTRL | Qt::Key_F7, Build, &CMainFrame::OnCompile,
         BramblyPanel | Large},
        {ID_DEBUG, "Debug", "debug-run", Elsewhere, Qt::Key_F5, Build, &CMainFrame::OnDebug, BramblyPanel | Large},
        {ID_RUN, "Run", "media-playback-start", Elsewhere, Qt::CTRL | Qt::Key_F5, Build, &CMainFrame::OnRun,
         BramblyPanel | Large},
        {ID_GENERATE_EXE, "Export", "document-export", Elsewhere, noKey, Build, &CMainFrame::OnGenerateExe,
         BramblyPanel | Large},
        {ID_SHARE, "Share", "document-share", Elsewhere, noKey, Share, &CMainFrame::OnShare, BramblyPanel | Large},
        {ID_APP_ABOUT, "About", "help-about", Elsewhere, noKey, Always, &CMainFrame::OnAppAbout, BramblyPanel | TabRow},
        {ID_SHOW_HELP, "Help", "help-contents", Elsewhere, noKey, Always, &CMainFrame::OnShowHelp, BramblyPanel},
        {ID_BREAK, "Break", "media-playback-pause", Elsewhere, Qt::Key_Pause, Break, &CMainFrame::OnBreak,
         DebugPanel | Large},
        {ID_STOP, "Stop", "process-stop", Elsewhere, Qt::SHIFT | Qt::Key_F5, Stop, &CMainFrame::OnStop,
         DebugPanel | Large},
        {ID_CONTINUE, "Continue", "debug-execute-from-cursor", Elsewhere, Qt::Key_F5, Step, &CMainFrame::OnContinue,
         DebugPanel | Large},
        {ID_STEP_OVER, "Step Over", "debug-step-over", Elsewhere, Qt::Key_F10, Step, &CMainFrame::OnStepOver,
         DebugPanel | Large},
        {ID_STEP_INTO, "Step Into", "debug-step-into", Elsewhere, Qt::Key_F11, Step, &CMainFrame::OnStepInto,
         DebugPanel | Large},
        {ID_STEP_OUT, "Step Out", "debug-step-out", Elsewhere, Qt::SHIFT | Qt::Key_F11, Step, &CMainFrame::OnStepOut,
         DebugPanel | Large},
    };
    return commands;
}

// The action is parented to the window, which deletes it. An empty icon name, as for the status
// bar and look actions, leaves it without an icon. A second call with the same id replaces the map
// entry. The look actions are stored in this map under their look number.
QAction* CMainFrame::AddAction(int id, const QString& label, const QString& icon) {
    auto* action = new QAction(label, this);
    if (!icon.isEmpty()) action->setIcon(QIcon::fromTheme(icon));
    m_actions[id] = action;
    return action;
}

void CMainFrame::CreateActions() {
    for (const SCommandRow& command : Commands()) {
        // The labels are ASCII literals whose & marks a mnemonic. For "Compile", with key Ctrl+F7,
        // the tooltip becomes "Compile (Ctrl+F7)". iconText drops the & marks, so "&Save" with
        // Ctrl+S reads "Save (Ctrl+S)" in the platform's native key text.
        QAction* action = AddAction(command.id, QString::fromLatin1(command.label), QString::fromLatin1(command.icon));
        // The action's own tooltip, which its buttons show and take again whenever it changes.
        if (!command.key.isEmpty())
            action->setToolTip(
                QStringLiteral("%1 (%2)").arg(action->iconText(), command.key.toString(QKeySequence::NativeText)));
        // triggered(bool) connects to the argument-free handler because Qt drops the extra
        // argument. Rows without a handler, New and Open, are left for the application to connect
        // through Action(id).
        if (command.handler) connect(action, &QAction::triggered, this, command.handler);
        // For Elsewhere rows the key is shown in the tooltip only. The editor control or the
        // function-key dispatch acts on it, so setting it as a shortcut would make it fire a
        // second way.
        if (command.scope == KeyScope::Elsewhere) continue;
        action->setShortcut(command.key);
        if (command.scope == KeyScope::Window) {
            // Default WindowShortcut context: New, Open, Save and Print work wherever the focus is
            // inside the main window.
            addAction(action);
        } else {
            // Find, Find Next and Replace fire only while the focus is in the MDI area or one of
            // its children, the editor windows. m_mdiArea must already exist when CreateActions
            // runs.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            m_mdiArea->addAction(action);
        }
    }
    // The dialog gets a callback rather than a view, so it reaches whatever editor is current when
    // it asks.
    m_findDialog = new CFindDialog(this, [this] { return ActiveView(); });

    // The status bar check starts checked to match the visible bar. Toggling it shows or hides
    // statusBar() directly. It is not a table row, so UpdateCommandStates never disables it.
    QAction* statusBarShown = AddAction(ID_VIEW_STATUS_BAR, QStringLiteral("Status Bar"), QString());
    statusBarShown->setCheckable(true);
    statusBarShown->setChecked(true);
    connect(statusBarShown, &QAction::toggled, statusBar(), &QWidget::setVisible);
    // The Information pane's own toggle action, whose check follows the pane's visibility both
    // ways. m_informationPane must be created before this runs.
    QAction* informationShown = m_informationPane->toggleViewAction();
    informationShown->setText(QStringLiteral("Information"));
    m_actions[ID_TOGGLE_INFORMATION] = informationShown;

    // A QActionGroup is exclusive by default, so checking one look unchecks the one before. Only
    // the entry equal to m_appLook starts checked. The range FirstMenuLook..LastLook is inclusive,
    // and each lambda captures its own look by value.
    auto* looks = new QActionGroup(this);
    for (unsigned look = FirstMenuLook; look <= LastLook; ++look) {
        QAction* action = AddAction(static_cast<int>(look), LookLabel(look), QString());
        action->setCheckable(true);
        action->setChecked(look == m_appLook);
        looks->addAction(action);
        connect(action, &QAction::triggered, this, [this, look] { OnApplicationLook(look); });
    }
}

ide::SCommandState CMainFrame::CommandState() {
    // In the order of SCommandState: whether an editor window is current, the debug flow's state,
    // and whether a share upload is running.
    return {ActiveChildFrame() != nullptr, m_debugFlow.State(), m_shareFlow.Uploading()};
}

// Only table rows are touched, so the status bar, Information and look actions keep whatever
// enabling they have. New and Open have the rule Always, so they stay enabled even though the
// application connects their handlers.
void CMainFrame::UpdateCommandStates() {
    const ide::SCommandState state = CommandState();
    for (const SCommandRow& command : Commands())
        m_actions.at(command.id)->setEnabled(ide::CommandEnabled(command.rule, state));
}

void CMainFrame::OnFileSave() {
    // This handler and those below act on the view current when the command fires. Where they test
    // for it, they do nothing when no editor window is open.
    if (CEditorView* view = ActiveView()) view->GetDocument()->DoFileSave();
}

void CMainFrame::OnFileSaveAs() {
    if (CEditorView* view = ActiveView()) view->GetDocument()->DoSave(QString());
}

void CMainFrame::OnFileClose() {
    // close() sends the child frame a close event, which the frame may refuse; the window then
    // stays open.
    if (CChildFrame* frame = ActiveChildFrame()) frame->close();
}

void CMainFrame::OnFilePrint() {
    // Print and Quick Print differ only in the flag handed to PrintView.
    PrintView(ActiveView(), true, m_prompts);
}

void CMainFrame::OnFilePrintDirect() {
    PrintView(ActiveView(), false, m_prompts);
}

void CMainFrame::OnFilePrintPreview() {
    PrintPreview(ActiveView());
}

void CMainFrame::OnFilePrintSetup() {
    PrintSetup(this);
}

// Goes through closeEvent, the same path as the window's own close button.
void CMainFrame::OnAppExit() {
    close();
}

// One instantiation per Scintilla message, made by the table rows' member pointers; Paste, for
// instance, sends SCI_PASTE to the current editor.
template <unsigned int Message>
void CMainFrame::OnEditorMessage() {
    if (CEditorView* view = ActiveView()) view->EditCommand(Message);
}

// Find and Replace open the same dialog and differ only in the flag. Find Next hands the current
// view to that dialog without opening it.
void CMainFrame::OnEditFind() {
    m_findDialog->Open(ActiveView(), false);
}

void CMainFrame::OnEditReplace() {
    m_findDialog->Open(ActiveView(), true);
}

void CMainFrame::OnEditRepeat() {
    m_findDialog->FindNext(ActiveView());
}

void CMainFrame::OnWindowNew() {
    // Opens a second window on the same document object rather than on a copy.
    if (CEditorView* view = ActiveView()) OpenWindow(view->GetDocument());
}

void CMainFrame::OnAppAbout() {
    // About is shown as the "about" help topic in the Information pane, not as a dialog.
    m_informationPane->ShowHelpTopic("about");
}

// Needs CreateActions to have run first, since every lookup here uses at(), which throws
// std::out_of_range for an id with no action.
void CMainFrame::BuildRibbon() {
    // The commands at a place, in the table's order.
    const auto commandsAt = [this](unsigned place) {
        QList<QAction*> actions;
        for (const SCommandRow& command : Commands()) {
            if (command.places & place) actions.append(m_actions.at(command.id));
        }
        return actions;
    };
    // For EditPanel this gives Paste as a large button, then Cut and Copy as small ones, in table
    // order.
    const auto fillPanel = [this](CRibbonPanel* panel, unsigned place) {
        for (const SCommandRow& command : Commands()) {
            if (!(command.places & place)) continue;
            QAction* action = m_actions.at(command.id);
            if (command.places & Large) {
                panel->AddLarge(action);
            } else {
                panel->AddSmall(action);
            }
        }
    };
    m_ribbon = new CRibbonBar(this);
    // The ribbon takes the place a menu bar would have.
    setMenuWidget(m_ribbon);

    // The File menu reads, top to bottom: the FileMenu rows, the Print submenu, Close, Recent
    // Documents and Exit, with separators between the groups.
    auto* fileMenu = new QMenu(QStringLiteral("File"), this);
    fileMenu->addActions(commandsAt(FileMenu));
    QMenu* printMenu = fileMenu->addMenu(QIcon::fromTheme("document-print"), QStringLiteral("Print"));
    printMenu->addSection(QStringLiteral("Preview and print the document"));
    printMenu->addActions(commandsAt(PrintMenu));
    fileMenu->addSeparator();
    fileMenu->addActions(commandsAt(FileMenuMiddle));
    fileMenu->addSeparator();
    m_recentFilesMenu = fileMenu->addMenu(QStringLiteral("Recent Documents"));
    // Stays disabled until SetRecentFiles gets a non-empty list.
    m_recentFilesMenu->setEnabled(false);
    fileMenu->addSeparator();
    fileMenu->addActions(commandsAt(FileMenuEnd));
    m_ribbon->SetApplicationMenu(QIcon(QStringLiteral(":/brambly.svg")), QStringLiteral("File"), fileMenu);
    for (QAction* action : commandsAt(QuickAccess)) m_ribbon->AddQuickAccess(action);

    m_homeCategory = m_ribbon->AddCategory(QStringLiteral("&Home"));
    fillPanel(m_homeCategory->AddPanel(QStringLiteral("Edit")), EditPanel);
    fillPanel(m_homeCategory->AddPanel(QStringLiteral("Search")), SearchPanel);
    CRibbonPanel* view = m_homeCategory->AddPanel(QStringLiteral("View"));
    view->AddCheckBox(m_actions.at(ID_VIEW_STATUS_BAR));
    view->AddCheckBox(m_actions.at(ID_TOGGLE_INFORMATION));
    CRibbonPanel* window = m_homeCategory->AddPanel(QStringLiteral("Window"));
    // Each WindowPanel row becomes a large split button whose arrow opens this menu, which holds
    // New Window.
    auto* windowMenu = new QMenu(this);
    windowMenu->addActions(commandsAt(WindowMenu));
    for (QAction* action : commandsAt(WindowPanel)) window->AddLargeSplit(action, windowMenu);
    // Compile, Debug, Run, Export and Share are large here, and About and Help small. About also
    // carries TabRow, so it appears a second time at the right of the tab row.
    fillPanel(m_homeCategory->AddPanel(QStringLiteral("Brambly")), BramblyPanel);

    m_debugCategory = m_ribbon->AddCategory(QStringLiteral("&Debug"));
    fillPanel(m_debugCategory->AddPanel(QStringLiteral("Debug")), DebugPanel);

    // The Style menu reuses the look actions, so its checks show the current look and share the
    // group's exclusivity.
    auto* styleMenu = new QMenu(this);
    for (unsigned look = FirstMenuLook; look <= LastLook; ++look)
        styleMenu->addAction(m_actions.at(static_cast<int>(look)));
    m_ribbon->AddTabRowMenu(QStringLiteral("Style"), QStringLiteral("Modify Visual Style"), styleMenu);
    for (QAction* action : commandsAt(TabRow)) m_ribbon->AddTabRowButton(action);
    // Home is shown first. ShowDebugPhase later switches between Home and Debug.
    m_ribbon->SetActiveCategory(m_homeCategory);
}

void CMainFrame::SetRecentFiles(const QStringList& files) {
    // QMenu::clear removes the previous entries and deletes the actions the menu owns, along with
    // their connections.
    m_recentFilesMenu->clear();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // For files {"/src/a.bas", "/src/b.bas"} the entries read "&1 a.bas" and "&2 b.bas",
        // numbered from 1 in list order, with the full path as tooltip.
        QAction* action =
            m_recentFilesMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        // The path is captured by value. Choosing the entry only emits the signal; opening the
        // file is left to whoever is connected.
        connect(action, &QAction::triggered, this, [this, path] { Q_EMIT RecentFileChosen(path); });
    }
    // An empty list disables the submenu, as it starts out.
    m_recentFilesMenu->setEnabled(!files.isEmpty());
}
