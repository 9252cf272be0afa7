// The IDE's main window.
#include "ide/MainFrame.h"

#include "ide/ChildFrame.h"
#include "ide/CodePageText.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/HtmlCtrl.h"
#include "ide/Looks.h"
#include "ide/OutputWnd.h"
#include "ide/Ribbon.h"
#include "ide/Settings.h"
#include "ide/WindowsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

int BusyCount = 0;

namespace {

// The status pane is wide enough for this many letters "w".
constexpr int StatusPaneLetters = 67;
// Starting width of the Information dock, applied through resizeDocks after the dock is added.
constexpr int InformationPaneWidth = 360;
constexpr int InitialWidth = 1100;
constexpr int InitialHeight = 720;

}  // namespace

// The stored look is applied before any child widget exists, so every widget is created under the
// right style and palette.
CMainFrame::CMainFrame(const QString& ideFolder, IPrompts& prompts, ide::IProgramLauncher& launcher,
                       const ide::SUploadRoute& shareRoute)
    : m_ideFolder(ideFolder),
      m_prompts(prompts),
      m_appLook(ReadApplicationLook()),
      m_launcher(launcher),
      m_shareRoute(shareRoute) {
    setWindowTitle(QStringLiteral("Brambly"));
    setWindowIcon(QIcon(QStringLiteral(":/brambly.svg")));
    resize(InitialWidth, InitialHeight);
    setAcceptDrops(true);
    OnApplicationLook(m_appLook);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setDocumentMode(true);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    setCentralWidget(m_mdiArea);

    m_statusPane = new QLabel(QStringLiteral("Ready"), this);
    // The minimum width is the status font's width of 67 letters "w", so it follows the font in
    // use.
    m_statusPane->setMinimumWidth(m_statusPane->fontMetrics().horizontalAdvance(QString(StatusPaneLetters, 'w')));
    statusBar()->addWidget(m_statusPane);

    m_informationPane = new COutputWnd(m_ideFolder + "/help", m_prompts, this);
    addDockWidget(Qt::RightDockWidgetArea, m_informationPane);
    resizeDocks({m_informationPane}, {InformationPaneWidth}, Qt::Horizontal);

    CreateActions();
    CreateFunctionKeys();
    BuildRibbon();
    // Both tabs' views are connected alike. A source link gives false, so it places the highlight
    // marker rather than the execution marker.
    for (CHtmlCtrl* view : {m_informationPane->HelpView(), m_informationPane->StatusView()}) {
        connect(view, &CHtmlCtrl::SourceLinkFollowed, this,
                [this](const std::string& file, unsigned line, unsigned column) {
                    GoToSourceLine(file, line, column, false);
                });
        connect(view, &CHtmlCtrl::CancelLinkFollowed, this, &CMainFrame::OnCancelShare);
        // The editor is given the keyboard first; then a key that reached the view is sent on to
        // it, so it is typed there. With no key, only the keyboard moves.
        connect(view, &CHtmlCtrl::KeyboardToEditorWanted, this, [this](QKeyEvent* key) {
            CEditorView* editor = ActiveView();
            if (!editor) return;
            GiveKeyboard(editor);
            if (key) QCoreApplication::sendEvent(editor, key);
        });
    }
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnActiveChildChanged);
    // Called once with no child yet, so the title and command states are right from the start.
    OnActiveChildChanged();
    m_informationPane->OnCreate();
}

CMainFrame::~CMainFrame() {
    // The editor windows go first, while the pane and the window their views signal still
    // exist; closed ones that still wait for their deletion too.
    qDeleteAll(m_mdiArea->findChildren<CChildFrame*>());
}

// UniqueConnection keeps a document that is passed here again from being connected twice, which
// would run each slot twice per signal.
CChildFrame* CMainFrame::OpenWindow(CEditorDoc* document) {
    auto* frame = new CChildFrame(document);
    m_mdiArea->addSubWindow(frame);
    frame->showMaximized();
    connect(document, &CEditorDoc::TitleChanged, this, &CMainFrame::OnActiveChildChanged, Qt::UniqueConnection);
    connect(document, &CEditorDoc::StatusNote, this, qOverload<const QString&>(&CMainFrame::SetStatusText),
            Qt::UniqueConnection);
    CEditorView* view = frame->GetActiveView();
    connect(view, &CEditorView::HelpWanted, m_informationPane, &COutputWnd::ShowHelpTopic);
    connect(view, &CEditorView::AssetPreviewWanted, m_informationPane, &COutputWnd::ShowAssetPreview);
    connect(view, &CEditorView::BreakpointsChanged, this, &CMainFrame::SendBreakpoints);
    // A file dropped onto the editor text takes the same path as a drop on the main window: only
    // local files are opened.
    connect(view, &QsciScintillaBase::SCN_URIDROPPED, this, [this](const QUrl& url) { OpenDroppedFiles({url}); });
    // The area forgets a closed window only after it is gone.
    connect(frame, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &CMainFrame::OnActiveChildChanged); });
    ActivateChild(frame);
    return frame;
}

// The frame is looked for in order: the area's current subwindow, then the one last remembered,
// then the most recent in activation history. qobject_cast gives null for any subwindow that is
// not a CChildFrame.
CChildFrame* CMainFrame::ActiveChildFrame() const {
    QMdiSubWindow* window = m_mdiArea->currentSubWindow();
    if (!window) window = m_lastActiveChild;
    if (!window && !m_mdiArea->subWindowList().isEmpty()) {
        window = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder).last();
    }
    return qobject_cast<CChildFrame*>(window);
}

CEditorView* CMainFrame::ActiveView() const {
    CChildFrame* frame = ActiveChildFrame();
    return frame ? frame->GetActiveView() : nullptr;
}

void CMainFrame::ActivateView(CEditorView* view) {
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (window->widget() == view) ActivateChild(window);
    }
}

// The window is remembered before the refresh, so ActiveChildFrame finds it even when the area
// reports no current subwindow.
void CMainFrame::ActivateChild(QMdiSubWindow* window) {
    m_mdiArea->setActiveSubWindow(window);
    m_lastActiveChild = window;
    OnActiveChildChanged();
}

void CMainFrame::OnActiveChildChanged() {
    if (QMdiSubWindow* window = m_mdiArea->currentSubWindow()) m_lastActiveChild = window;
    CEditorView* view = ActiveView();
    setWindowTitle(view ? QStringLiteral("Brambly - %1").arg(view->GetDocument()->GetTitle())
                        : QStringLiteral("Brambly"));
    UpdateCommandStates();
}

// The dispatch table picks a command from the key, its modifiers and the command state. The
// command runs only when its action is enabled. The key is reported consumed as the table says,
// whether or not anything ran.
bool CMainFrame::PreTranslateKey(ide::FunctionKey key, bool shift, bool ctrl) {
    const ide::SKeyDispatch dispatch = ide::DispatchFunctionKey(key, shift, ctrl, CommandState());
    if (dispatch.command && Action(*dispatch.command)->isEnabled()) Action(*dispatch.command)->trigger();
    return dispatch.consumed;
}

// Each of the five keys gets four shortcuts, 20 in all. Bit 0 of modifiers is Shift and bit 1 is
// Ctrl, so 3 is Shift+Ctrl+key.
void CMainFrame::CreateFunctionKeys() {
    const std::pair<Qt::Key, ide::FunctionKey> keys[] = {
        {Qt::Key_F5, ide::FunctionKey::F5},       {Qt::Key_F7, ide::FunctionKey::F7},
        {Qt::Key_F10, ide::FunctionKey::F10},     {Qt::Key_F11, ide::FunctionKey::F11},
        {Qt::Key_Pause, ide::FunctionKey::Pause},
    };
    for (const auto& [qtKey, key] : keys) {
        for (int modifiers = 0; modifiers < 4; ++modifiers) {
            const bool shift = modifiers & 1;
            const bool ctrl = modifiers & 2;
            const QKeyCombination combination(
                (shift ? Qt::ShiftModifier : Qt::NoModifier) | (ctrl ? Qt::ControlModifier : Qt::NoModifier), qtKey);
            auto* shortcut = new QShortcut(QKeySequence(combination), this);
            connect(shortcut, &QShortcut::activated, this,
                    [this, key = key, shift, ctrl] { PreTranslateKey(key, shift, ctrl); });
        }
    }
}

// The main window is activated first, then Scintilla is asked for the focus, so the editor gets
// keys even after the pane's window held them.
void CMainFrame::GiveKeyboard(CEditorView* view) {
    activateWindow();
    view->Send(QsciScintillaBase::SCI_GRABFOCUS);
}

// Paths are compared as strings, so callers pass the absolute path that documents store.
CEditorView* CMainFrame::ViewOfFile(const QString& path) const {
    for (CEditorView* view : OpenEditorViews) {
        if (view->GetDocument()->GetPathName() == path) return view;
    }
    return nullptr;
}

void CMainFrame::GoToSourceLine(const std::string& file, unsigned line, unsigned column, bool execution) {
    // A place in no file (an error in code without debug lines) has no document to show; an
    // untitled document's empty path must not be taken for it.
    if (file.empty()) return;
    const QString path = QFileInfo(FromCodePageText(file)).absoluteFilePath();
    CEditorView* target = ViewOfFile(path);
    if (!target) {
        // The emit is relied on to open the file before it returns. The view is looked up again,
        // and nothing happens if no view appears.
        if (!QFileInfo(path).isFile()) return;
        Q_EMIT FileOpenWanted(path);
        target = ViewOfFile(path);
        if (!target) return;
    }
    ActivateView(target);
    const int marker = execution ? MARKER_CURRENT : MARKER_HIGHLIGHT;
    // All markers of this kind are removed first, so each editor shows at most the one just added.
    target->Send(QsciScintillaBase::SCI_MARKERDELETEALL, marker);
    if (line == 0) {
        // No line given: the start of the document, with nothing marked.
        target->Send(QsciScintillaBase::SCI_GOTOPOS, 0);
        GiveKeyboard(target);
        return;
    }
    target->Send(QsciScintillaBase::SCI_GOTOLINE, line - 1);
    const long position = target->Send(QsciScintillaBase::SCI_GETCURRENTPOS) + (column > 0 ? column - 1 : 0);
    target->Send(QsciScintillaBase::SCI_SETSELECTIONSTART, position);
    target->Send(QsciScintillaBase::SCI_SETCURRENTPOS, position);
    GiveKeyboard(target);
    target->Send(QsciScintillaBase::SCI_MARKERADD, line - 1, marker);
}

// Clears the execution marker in every open editor, leaving highlight markers.
void CMainFrame::ClearExecutionMarkers() {
    for (CEditorView* view : OpenEditorViews) view->Send(QsciScintillaBase::SCI_MARKERDELETEALL, MARKER_CURRENT);
}

void CMainFrame::OnShowHelp() {
    m_informationPane->ShowHelpTopic("index");
}

void CMainFrame::OnApplicationLook(unsigned look) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_appLook = look;
    ApplyLook(look);
    for (unsigned id = FirstMenuLook; id <= LastLook; ++id) {
        // Only the menu looks 215–218 that have an action get a check mark, the chosen one checked
        // and the others cleared.
        if (m_actions.count(static_cast<int>(id))) m_actions.at(static_cast<int>(id))->setChecked(id == look);
    }
    update();
    WriteApplicationLook(look);
    QApplication::restoreOverrideCursor();
}

// Modal. Saves asked for inside the dialog happen while it is open; the chosen window is activated
// only after it closes.
void CMainFrame::OnWindowsDialog() {
    CWindowsDialog dialog(m_mdiArea, ActiveChildFrame(), this);
    connect(&dialog, &CWindowsDialog::SaveWanted, this, &CMainFrame::SaveWindows);
    dialog.exec();
    if (QMdiSubWindow* chosen = dialog.Chosen()) ActivateChild(chosen);
}

// Subwindows that are not CChildFrame are skipped.
void CMainFrame::SaveWindows(const QList<QMdiSubWindow*>& windows) {
    for (QMdiSubWindow* window : windows) {
        if (auto* frame = qobject_cast<CChildFrame*>(window)) frame->GetActiveView()->GetDocument()->DoFileSave();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    m_mdiArea->closeAllSubWindows();
    // A subwindow still open after the close attempt means one refused to close, so the main
    // window stays open too.
    if (!m_mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) Q_EMIT FileOpenWanted(url.toLocalFile());
    }
}

// Drags carrying any URLs are accepted here; the drop then opens only the local files among them.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    OpenDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}
