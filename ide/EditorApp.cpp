// The IDE application.
#include "ide/EditorApp.h"

#include "ide/ChildFrame.h"
#include "ide/CodePageText.h"
#include "ide/DesktopAssociation.h"
#include "ide/core/desktop/SampleFolder.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/InformationPane.h"
#include "ide/MainFrame.h"
#include "ide/Prompts.h"
#include "ide/Settings.h"

#include "lib/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QTimer>

CEditorApp* TheApp = nullptr;
bool FirstOpenPending = true;

namespace {

const QStringList BasFilters = {QStringLiteral("Brambly Files (*.bas)"), QStringLiteral("All Files (*)")};

}  // namespace

CEditorApp::CEditorApp(const QString& ideFolder, IPrompts& prompts, ide::IProgramLauncher& launcher)
    : m_appLook(ReadApplicationLook()), m_ideFolder(ideFolder), m_prompts(prompts), m_launcher(launcher) {
    Q_INIT_RESOURCE(Brambly);
    TheApp = this;
    const QStringList stored = ReadRecentFiles();
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) m_recentFiles.Add(it->toStdString());
}

std::string CEditorApp::RuntimePath() const {
    return ToCodePageText(m_ideFolder) + "/vumo";
}

CEditorApp::~CEditorApp() {
    m_mainFrame.reset();
    TheApp = nullptr;
}

bool CEditorApp::InitInstance(const QStringList& arguments) {
    ide::CopySamplesOnFirstStart(ToCodePageText(m_ideFolder + "/samples"));
    m_mainFrame = std::make_unique<CMainFrame>(m_launcher);
    RegisterShellFileTypes(m_ideFolder);
    const bool ok = arguments.isEmpty() ? (OnFileNew(), true) : OpenDocumentFile(arguments.first()) != nullptr;
    if (ok) m_mainFrame->show();
    return ok;
}

CEditorDoc* CEditorApp::NewDocument(const QString& title) {
    auto* document = new CEditorDoc(title);
    NewWindow(document);
    return document;
}

CChildFrame* CEditorApp::NewWindow(CEditorDoc* document) {
    auto* frame = new CChildFrame(document);
    TheMainFrame->MdiArea()->addSubWindow(frame);
    frame->showMaximized();
    connect(document, &CEditorDoc::TitleChanged, TheMainFrame, &CMainFrame::OnActiveChildChanged);
    // The area forgets a closed window only after it is gone.
    connect(frame, &QObject::destroyed, TheMainFrame,
            [] { QTimer::singleShot(0, TheMainFrame, &CMainFrame::OnActiveChildChanged); });
    TheMainFrame->ActivateChild(frame);
    return frame;
}

void CEditorApp::OnFileNew() {
    NewDocument(QStringLiteral("Unnamed%1").arg(++m_untitledCount));
}

CEditorDoc* CEditorApp::OpenDocumentFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (CEditorView* view : OpenEditorViews) {
        if (view->GetDocument()->GetPathName() == absolute) {
            TheMainFrame->ActivateView(view);
            AddToRecentFileList(absolute);
            return view->GetDocument();
        }
    }
    auto* document = new CEditorDoc(QFileInfo(path).fileName());
    CChildFrame* frame = NewWindow(document);
    if (!document->OnOpenDocument(absolute)) {
        frame->close();
        return nullptr;
    }
    return document;
}

void CEditorApp::OpenRecentFile(const QString& path) {
    if (!OpenDocumentFile(path)) {
        m_recentFiles.Remove(path.toStdString());
        WriteRecentFiles(RecentFiles());
        Q_EMIT RecentFilesChanged();
    }
}

void CEditorApp::OnFileOpen() {
    if (!FirstOpenPending) {
        if (const std::optional<QString> chosen = StandardFileDialog(true, QString())) OpenDocumentFile(*chosen);
        return;
    }
    QString name;
    if (!PromptBasFileName(name, true)) return;
    FirstOpenPending = false;
    OpenDocumentFile(name);
}

void CEditorApp::OnAppAbout() {
    ShowHelpTopic("about");
}

std::optional<QString> CEditorApp::AskBasFileName(bool open, const QString& name, const QString& folder) {
    SFileDialogRequest request;
    request.open = open;
    request.title = open ? QStringLiteral("Open") : QStringLiteral("Save As");
    request.folder = folder;
    request.fileName = name;
    request.filters = BasFilters;
    request.defaultSuffix = QStringLiteral("bas");
    std::optional<QString> chosen = m_prompts.AskFileName(TheMainFrame, request);
    if (chosen) m_lastDialogFolder = QFileInfo(*chosen).absolutePath();
    return chosen;
}

bool CEditorApp::PromptBasFileName(QString& name, bool open) {
    const QString folder = FromCodePageText(lib::DocumentsFolder()) + "/Brambly";
    const std::optional<QString> chosen = AskBasFileName(open, name, QDir(folder).exists() ? folder : QString());
    if (!chosen) return false;
    name = *chosen;
    return true;
}

std::optional<QString> CEditorApp::StandardFileDialog(bool open, const QString& name) {
    return AskBasFileName(open, name, m_lastDialogFolder);
}

void CEditorApp::AddToRecentFileList(const QString& path) {
    m_recentFiles.Add(path.toStdString());
    WriteRecentFiles(RecentFiles());
    Q_EMIT RecentFilesChanged();
}

QStringList CEditorApp::RecentFiles() const {
    QStringList files;
    for (const std::string& file : m_recentFiles.Files()) files.push_back(QString::fromStdString(file));
    return files;
}
