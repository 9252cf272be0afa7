// A fixture that starts the IDE's objects offscreen, as the program does, with the user's folders
// (HOME, XDG config, data and cache) in a temporary folder, a help folder of its own, and a
// prompts stub that answers the dialogs from a queue and records what was asked; programs start
// detached unless a test gives a launcher of its own.
#pragma once

#include "ide/EditorApp.h"
#include "ide/Prompts.h"
#include "ide/core/build/RuntimeLauncher.h"
#include "ide/core/share/ShareUpload.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class CEditorView;
class CHtmlCtrl;
class CMainFrame;
class COutputWnd;

class CStubPrompts : public IPrompts {
public:
    std::optional<QString> AskFileName(QWidget* parent, const SFileDialogRequest& request) override;
    void ShowError(QWidget* parent, const QString& text) override;
    SaveAnswer AskSaveChanges(QWidget* parent, const QString& documentTitle) override;
    void OpenInBrowser(const QString& address) override;
    std::optional<QString> AskFindText(QWidget* parent) override;
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override;

    // The answers to the next file dialogs, in order; an empty queue cancels.
    std::deque<std::optional<QString>> fileAnswers;
    std::vector<SFileDialogRequest> fileRequests;
    std::vector<QString> errors;
    SaveAnswer saveAnswer = SaveAnswer::Discard;
    std::vector<QString> browserAddresses;
    // The answers to the next yes-or-no questions, in order; an empty queue answers No.
    std::deque<bool> yesNoAnswers;
    std::vector<QString> questions;  // caption, a line feed, text
};

class IdeFixture : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Starts the IDE with these command-line arguments; false when it would end at once.
    bool Start(const QStringList& arguments = {});
    // Ends the IDE (without questions) so that a test can start it again.
    void Stop();

    // The root of the temporary user folders, the user's documents folder and the IDE folder.
    QString UserRoot() const;
    QString DocumentsFolder() const;
    QString IdeFolder() const;
    // Writes a file under the user root and returns its path.
    QString WriteUserFile(const QString& name, const QByteArray& bytes) const;
    // Writes a help page of the fixture's help folder.
    void WriteHelpPage(const QString& topic, const QString& body) const;
    static void WriteFile(const QString& path, const QByteArray& bytes);
    static QByteArray ReadFile(const QString& path);

    // The started IDE's main window and its Information pane.
    CMainFrame* MainFrame() const;
    COutputWnd* InformationPane() const;
    CEditorView* ActiveView() const;
    QString HelpText() const;
    QString StatusText() const;
    // The raw address of the first link in the view's page, as a click on it reads it.
    static QString FirstLink(CHtmlCtrl* view);

    CStubPrompts prompts;
    // What the IDE starts programs with; a test may put its own in place before Start.
    ide::CDetachedLauncher detachedLauncher;
    ide::IProgramLauncher* programLauncher = &detachedLauncher;
    // Where Share uploads: the sharing server itself unless a test points it elsewhere.
    ide::SUploadRoute shareRoute;
    std::unique_ptr<CEditorApp> app;
};
