// The IDE application: starts the main window, associates ".bas" files and app links with the
// programs, opens the file named on the command line, and owns the commands that work on files
// as a whole: New, Open (the first one starts in the user's Brambly folder), the recent-file list
// and the Save As name of every document (the first one also starts in the Brambly folder).
#pragma once

#include "ide/DocumentHost.h"
#include "ide/core/desktop/RecentFiles.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CEditorDoc;
class CMainFrame;
class IPrompts;

namespace ide {
class IProgramLauncher;
struct SUploadRoute;
}  // namespace ide

class CEditorApp : public QObject, public IDocumentHost {
    Q_OBJECT
public:
    // ideFolder holds the IDE, the runtime and the help pages; the user is asked through prompts,
    // programs are started through launcher, and Share uploads along shareRoute.
    CEditorApp(const QString& ideFolder, IPrompts& prompts, ide::IProgramLauncher& launcher,
               const ide::SUploadRoute& shareRoute);
    ~CEditorApp() override;

    // Creates and shows the main window and opens the file argument, or a new document when
    // there is none. False when the file cannot be opened: the IDE then ends.
    bool InitInstance(const QStringList& arguments);

    CMainFrame* MainFrame() const { return m_mainFrame.get(); }

    void OnFileNew();
    void OnFileOpen();
    // Opens the file in a new window, or brings its open window to the front. Null when it
    // cannot be read (the user has been told).
    CEditorDoc* OpenDocumentFile(const QString& path);
    void OpenRecentFile(const QString& path);
    QStringList RecentFiles() const;

    // The document's host.
    IPrompts& Prompts() override { return m_prompts; }
    std::optional<QString> AskSaveAsName(const QString& name) override;
    void AddToRecentFileList(const QString& path) override;

private:
    CEditorDoc* NewDocument(const QString& title);
    // The dialog for ".bas" files, proposing name. While detourPending is set it starts in the
    // user's Brambly folder, and a chosen name clears it; else where the last dialog ended.
    std::optional<QString> AskBasFileName(bool open, const QString& name, bool& detourPending);
    // Stores the recent-file list and shows it in the main window's menu.
    void RecentFilesChanged();

    QString m_ideFolder;
    IPrompts& m_prompts;
    ide::IProgramLauncher& m_launcher;
    const ide::SUploadRoute& m_shareRoute;
    ide::CRecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_mainFrame;
    int m_untitledCount = 0;
    QString m_lastDialogFolder;
};

// True until a file has been opened through the Brambly-folder dialog in this run.
extern bool FirstOpenPending;
// True until the first Save As of this run has gone through the Brambly-folder dialog.
extern bool FirstSavePending;
