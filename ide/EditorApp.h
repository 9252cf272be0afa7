// The IDE application: starts the main window, associates ".bas" files and app links with the
// programs, opens the file named on the command line, and owns the commands that work on files
// as a whole: New, Open (the first one starts in the user's Brambly folder), the recent-file list
// and About.
#pragma once

#include "ide/core/desktop/RecentFiles.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CChildFrame;
class CEditorDoc;
class CMainFrame;
class IPrompts;

namespace ide {
class IProgramLauncher;
}

class CEditorApp : public QObject {
    Q_OBJECT
public:
    // ideFolder holds the IDE, the runtime and the help pages; the user is asked through prompts,
    // and programs are started through launcher.
    CEditorApp(const QString& ideFolder, IPrompts& prompts, ide::IProgramLauncher& launcher);
    ~CEditorApp() override;

    // Creates and shows the main window and opens the file argument, or a new document when
    // there is none. False when the file cannot be opened: the IDE then ends.
    bool InitInstance(const QStringList& arguments);

    void OnFileNew();
    void OnFileOpen();
    void OnAppAbout();
    // Opens the file in a new window, or brings its open window to the front. Null when it
    // cannot be read (the user has been told).
    CEditorDoc* OpenDocumentFile(const QString& path);
    void OpenRecentFile(const QString& path);
    // Another window on an open document (Window, New Window).
    CChildFrame* NewWindow(CEditorDoc* document);

    // The dialog for ".bas" files that starts in the user's Brambly folder. name proposes a
    // name and receives the path chosen; false when the dialog was cancelled.
    bool PromptBasFileName(QString& name, bool open);
    // The usual file dialog, starting where the last one ended.
    std::optional<QString> StandardFileDialog(bool open, const QString& name);

    void AddToRecentFileList(const QString& path);
    QStringList RecentFiles() const;

    QString IdeFolder() const { return m_ideFolder; }
    // The runtime beside the IDE (code-page text), which Run, Export and Debug start.
    std::string RuntimePath() const;
    IPrompts& Prompts() { return m_prompts; }

    unsigned m_appLook;  // the chosen look command id

Q_SIGNALS:
    void RecentFilesChanged();

private:
    CEditorDoc* NewDocument(const QString& title);
    std::optional<QString> AskBasFileName(bool open, const QString& name, const QString& folder);

    QString m_ideFolder;
    IPrompts& m_prompts;
    ide::IProgramLauncher& m_launcher;
    ide::CRecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_mainFrame;
    int m_untitledCount = 0;
    QString m_lastDialogFolder;
};

extern CEditorApp* TheApp;

// True until a file has been opened through the Brambly-folder dialog in this run.
extern bool FirstOpenPending;
