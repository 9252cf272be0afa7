// The IDE application.
#include "ide/EditorApp.h"

#include "ide/ChildFrame.h"
#include "ide/CodePageText.h"
#include "ide/DesktopAssociation.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/MainFrame.h"
#include "ide/Prompts.h"
#include "ide/Settings.h"
#include "ide/core/desktop/SampleFolder.h"

#include "lib/UserFolders.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

// While set, the Open dialog starts in the Brambly folder under Documents instead of the last
// dialog folder. AskBasFileName clears it once a name is chosen; cancelling keeps the detour for
// the next Open.
bool FirstOpenPending = true;
// The same detour for Save As, kept apart so the first Open and the first Save As each get it
// once.
bool FirstSavePending = true;

namespace {

const QStringList BasFilters = {QStringLiteral("Brambly Files (*.bas)"), QStringLiteral("All Files (*)")};

}  // namespace

// The stored recent files are replayed from the last entry to the first through Add, the same call
// that records a newly used file.
CEditorApp::CEditorApp(const QString& ideFolder, IPrompts& prompts, ide::IProgramLauncher& launcher,
                       const ide::SUploadRoute& shareRoute)
    : m_ideFolder(ideFolder), m_prompts(prompts), m_launcher(launcher), m_shareRoute(shareRoute) {
    Q_INIT_RESOURCE(Brambly);
    const QStringList stored = ReadRecentFiles();
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) m_recentFiles.Add(it->toStdString());
}

CEditorApp::~CEditorApp() = default;

// The main frame must exist before its actions are connected and its recent-file menu is filled.
// The desktop associations are checked on every start.
bool CEditorApp::InitInstance(const QStringList& arguments) {
    ide::CopySamplesOnFirstStart(ToCodePageText(m_ideFolder + "/samples"));
    m_mainFrame = std::make_unique<CMainFrame>(m_ideFolder, m_prompts, m_launcher, m_shareRoute);
    m_mainFrame->SetRecentFiles(RecentFiles());
    connect(m_mainFrame->Action(ID_FILE_NEW), &QAction::triggered, this, &CEditorApp::OnFileNew);
    connect(m_mainFrame->Action(ID_FILE_OPEN), &QAction::triggered, this, &CEditorApp::OnFileOpen);
    connect(m_mainFrame.get(), &CMainFrame::FileOpenWanted, this, &CEditorApp::OpenDocumentFile);
    connect(m_mainFrame.get(), &CMainFrame::RecentFileChosen, this, &CEditorApp::OpenRecentFile);
    RegisterShellFileTypes(m_ideFolder);
    // With no arguments a new unnamed document opens. Otherwise only the first argument is opened,
    // and if that fails the window is never shown and false is returned.
    const bool ok = arguments.isEmpty() ? (OnFileNew(), true) : OpenDocumentFile(arguments.first()) != nullptr;
    if (ok) m_mainFrame->show();
    return ok;
}

CEditorDoc* CEditorApp::NewDocument(const QString& title) {
    auto* document = new CEditorDoc(title, *this);
    m_mainFrame->OpenWindow(document);
    return document;
}

void CEditorApp::OnFileNew() {
    // The counter is raised before use, so the first new document is Unnamed1 and the next
    // Unnamed2; a number is not reused while the application runs.
    NewDocument(QStringLiteral("Unnamed%1").arg(++m_untitledCount));
}

// Paths are compared in absolute form, so a file already open is brought forward and moved up the
// recent list instead of being opened twice. A new document gets its window before the file is
// read, and that window is closed again when reading fails, in which case null is returned.
CEditorDoc* CEditorApp::OpenDocumentFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (CEditorView* view : OpenEditorViews) {
        if (view->GetDocument()->GetPathName() == absolute) {
            m_mainFrame->ActivateView(view);
            AddToRecentFileList(absolute);
            return view->GetDocument();
        }
    }
    auto* document = new CEditorDoc(QFileInfo(path).fileName(), *this);
    CChildFrame* frame = m_mainFrame->OpenWindow(document);
    if (!document->OnOpenDocument(absolute)) {
        frame->close();
        return nullptr;
    }
    return document;
}

// A recent file that cannot be opened is dropped from the list, and the shortened list is stored
// and shown.
void CEditorApp::OpenRecentFile(const QString& path) {
    if (!OpenDocumentFile(path)) {
        m_recentFiles.Remove(path.toStdString());
        RecentFilesChanged();
    }
}

void CEditorApp::OnFileOpen() {
    if (const std::optional<QString> chosen = AskBasFileName(true, QString(), FirstOpenPending))
        OpenDocumentFile(*chosen);
}

std::optional<QString> CEditorApp::AskSaveAsName(const QString& name) {
    return AskBasFileName(false, name, FirstSavePending);
}

// Starts in the folder of the last chosen name. While detourPending is set it starts in the
// Brambly folder instead, or with an empty folder when that does not exist. Only a chosen name
// updates the remembered folder and clears the flag; a cancel changes neither.
std::optional<QString> CEditorApp::AskBasFileName(bool open, const QString& name, bool& detourPending) {
    SFileDialogRequest request;
    request.open = open;
    request.title = open ? QStringLiteral("Open") : QStringLiteral("Save As");
    request.folder = m_lastDialogFolder;
    if (detourPending) {
        const QString brambly = FromCodePageText(lib::DocumentsFolder()) + "/Brambly";
        request.folder = QDir(brambly).exists() ? brambly : QString();
    }
    request.fileName = name;
    request.filters = BasFilters;
    request.defaultSuffix = QStringLiteral("bas");
    std::optional<QString> chosen = m_prompts.AskFileName(m_mainFrame.get(), request);
    if (chosen) {
        m_lastDialogFolder = QFileInfo(*chosen).absolutePath();
        detourPending = false;
    }
    return chosen;
}

void CEditorApp::AddToRecentFileList(const QString& path) {
    m_recentFiles.Add(path.toStdString());
    RecentFilesChanged();
}

// Storage and the menu always receive the same list.
void CEditorApp::RecentFilesChanged() {
    const QStringList files = RecentFiles();
    WriteRecentFiles(files);
    m_mainFrame->SetRecentFiles(files);
}

QStringList CEditorApp::RecentFiles() const {
    QStringList files;
    for (const std::string& file : m_recentFiles.Files()) files.push_back(QString::fromStdString(file));
    return files;
}
