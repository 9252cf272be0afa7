// Opening, saving and closing programs: the first dialogs' detour through the Brambly folder,
// bytes kept exactly, names the code page cannot hold, the recent-file list, breakpoint markers and F1 help.
#include "IdeFixture.h"

#include "compiler/Compiler.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/MainFrame.h"
#include "lib/CodePages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using EditorFiles = IdeFixture;

void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

TEST_F(EditorFiles, FirstOpenStartsInTheBramblyFolderUntilAFileIsOpened) {
    const QString brambly = DocumentsFolder() + "/Brambly";
    QDir().mkpath(brambly);
    const QString game = WriteUserFile("games/game.bas", "x = 1\r\n");
    ASSERT_TRUE(Start());

    app->OnFileOpen();  // cancelled
    prompts.fileAnswers = {game};
    app->OnFileOpen();
    prompts.fileAnswers = {std::nullopt};
    app->OnFileOpen();

    ASSERT_EQ(prompts.fileRequests.size(), 3u);
    for (int i : {0, 1}) {
        const SFileDialogRequest& request = prompts.fileRequests[i];
        EXPECT_TRUE(request.open);
        EXPECT_EQ(request.title, "Open");
        EXPECT_EQ(request.folder, brambly);
        EXPECT_EQ(request.filters, QStringList({"Brambly Files (*.bas)", "All Files (*)"}));
    }
    EXPECT_EQ(prompts.fileRequests[2].folder, QFileInfo(game).absolutePath());
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), game);
    EXPECT_FALSE(FirstOpenPending);
}

TEST_F(EditorFiles, FirstSaveAsStartsInTheBramblyFolderWithTheTitle) {
    const QString brambly = DocumentsFolder() + "/Brambly";
    QDir().mkpath(brambly);
    ASSERT_TRUE(Start());
    ActiveView()->SetText("x = 1\r\n");

    MainFrame()->Action(ID_FILE_SAVE)->trigger();  // cancelled: nothing saved, the detour stays
    EXPECT_TRUE(FirstSavePending);
    EXPECT_TRUE(ActiveView()->GetDocument()->IsModified());

    const QString first = brambly + "/first.bas";
    prompts.fileAnswers = {first};
    MainFrame()->Action(ID_FILE_SAVE)->trigger();
    EXPECT_EQ(ReadFile(first), "x = 1\r\n");
    EXPECT_FALSE(FirstSavePending);
    EXPECT_EQ(ActiveView()->GetDocument()->GetTitle(), "first.bas");
    EXPECT_FALSE(ActiveView()->GetDocument()->IsModified());

    // Saving a document that has its file asks nothing.
    ActiveView()->SetText("x = 2\r\n");
    MainFrame()->Action(ID_FILE_SAVE)->trigger();
    EXPECT_EQ(ReadFile(first), "x = 2\r\n");

    const QString second = UserRoot() + "/home/second.bas";
    prompts.fileAnswers = {second};
    MainFrame()->Action(ID_FILE_SAVE_AS)->trigger();
    ASSERT_EQ(prompts.fileRequests.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_FALSE(prompts.fileRequests[i].open);
        EXPECT_EQ(prompts.fileRequests[i].title, "Save As");
        EXPECT_EQ(prompts.fileRequests[i].folder, brambly);
        EXPECT_EQ(prompts.fileRequests[i].fileName, "Unnamed1");
        EXPECT_EQ(prompts.fileRequests[i].defaultSuffix, "bas");
    }
    EXPECT_EQ(prompts.fileRequests[2].folder, brambly);  // the standard dialog: where the last one ended
    EXPECT_EQ(prompts.fileRequests[2].fileName, first);
    EXPECT_EQ(ReadFile(second), "x = 2\r\n");
}

TEST_F(EditorFiles, SaveAndReopenKeepEveryByte) {
    // Counted by the literal itself: it holds a NUL, so strlen would stop short.
    static constexpr char kBytes[] = "' caf\xC3\xA9 \xE2\x9C\x93\r\nx = \"\xE9\"\n\0y\r\r\nend";
    const QByteArray bytes(kBytes, sizeof kBytes - 1);
    const QString path = WriteUserFile("bytes.bas", bytes);
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(ActiveView()->Text(), bytes.toStdString());
    ActiveView()->SendText(QsciScintillaBase::SCI_APPENDTEXT, 3, "'z\n");
    MainFrame()->Action(ID_FILE_SAVE)->trigger();
    EXPECT_TRUE(prompts.fileRequests.empty());
    EXPECT_EQ(ReadFile(path), bytes + "'z\n");
    Stop();

    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(ActiveView()->Text(), (bytes + "'z\n").toStdString());
    EXPECT_FALSE(ActiveView()->GetDocument()->IsModified());
}

// Only regular files up to the compiler's size limit open: a pipe that nobody writes, a device that
// never ends and a file too large (by its size or by the bytes read) are refused with a message,
// also from the command line. An alarm ends the test should an open wait.
TEST_F(EditorFiles, APipeOrADeviceIsRefusedAtOnce) {
    const QString fifo = UserRoot() + "/home/fifo.bas";
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString huge = WriteUserFile("huge.bas", "x = 1\r\n");
    ASSERT_EQ(truncate(huge.toLocal8Bit().constData(), basic::kMaxSourceFileSize + 1), 0);
    alarm(120);
    ASSERT_TRUE(Start());
    const QString notRegular = ":\nIt is not a regular file.";
    // A file of the system claims no size and never ends: it is refused once more than the limit came.
    const std::pair<QString, QString> cases[] = {{fifo, notRegular},
                                                 {"/dev/zero", notRegular},
                                                 {huge, ":\nIt is larger than 64 MiB."},
                                                 {"/proc/self/pagemap", ":\nIt is larger than 64 MiB."}};
    for (const auto& [path, reason] : cases) {
        prompts.errors.clear();
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
        ASSERT_EQ(prompts.errors.size(), 1u);
        EXPECT_EQ(prompts.errors[0], "Cannot open " + path + reason);
    }
    Stop();
    prompts.errors.clear();
    EXPECT_FALSE(Start({fifo}));  // the IDE ends, as for any file on its command line it cannot open
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0], "Cannot open " + fifo + notRegular);
    alarm(0);
}

TEST_F(EditorFiles, FailedSaveSaysSoAndKeepsTheDocumentModified) {
    WriteUserFile("folder-as-file", "x");
    ASSERT_TRUE(Start());
    ActiveView()->SetText("x = 1\r\n");
    prompts.fileAnswers = {UserRoot() + "/home/folder-as-file/game.bas"};
    MainFrame()->Action(ID_FILE_SAVE_AS)->trigger();
    EXPECT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(ActiveView()->GetDocument()->IsModified());
    EXPECT_TRUE(ActiveView()->GetDocument()->GetPathName().isEmpty());
}

// A folder where no file may be made (the system's /sys refuses even root) is named in the message,
// since the system's reason alone seems to speak of the file.
TEST_F(EditorFiles, ASaveTheFolderRefusesNamesTheFolder) {
    if (!QFileInfo(QStringLiteral("/sys")).isDir()) GTEST_SKIP() << "no /sys";
    ASSERT_TRUE(Start());
    ActiveView()->SetText("x = 1\r\n");
    prompts.fileAnswers = {QStringLiteral("/sys/game.bas")};
    MainFrame()->Action(ID_FILE_SAVE_AS)->trigger();
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0], QStringLiteral("Cannot save /sys/game.bas:\n%1 in the folder /sys\nThe file on "
                                                "disk was not changed.")
                                     .arg(strerror(EACCES)));
    EXPECT_TRUE(ActiveView()->GetDocument()->IsModified());
}

// Enter, and the end line the editor writes for a block, break lines as the file does: an opened
// file keeps its own line ends (those of its first line), a new one gets the platform's LF.
TEST_F(EditorFiles, AddedLinesTakeTheLineEndsOfTheFile) {
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // none: a new document
        QByteArray saved;
    };
    const Case cases[] = {
        {"lf.bas", "x = 1\nif a then", "x = 1\nif a then\n\t\nend if"},
        {"crlf.bas", "x = 1\r\nif a then", "x = 1\r\nif a then\r\n\t\r\nend if"},
        {"mixed.bas", "x = 1\ny = 2\r\nif a then", "x = 1\ny = 2\r\nif a then\n\t\nend if"},
        {"one-line.bas", "if a then", "if a then\n\t\nend if"},
        {"new.bas", std::nullopt, "if a then\n\t\nend if"},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        const QString path = UserRoot() + "/home/" + c.name;
        if (c.file) {
            WriteFile(path, *c.file);
            ASSERT_NE(app->OpenDocumentFile(path), nullptr) << c.name;
        } else {
            MainFrame()->Action(ID_FILE_NEW)->trigger();
            ActiveView()->SendText(QsciScintillaBase::SCI_APPENDTEXT, 9, "if a then");
            prompts.fileAnswers = {path};
        }
        CEditorView* view = ActiveView();
        view->Send(QsciScintillaBase::SCI_DOCUMENTEND);
        PressKey(view, Qt::Key_Return);
        MainFrame()->Action(ID_FILE_SAVE)->trigger();
        EXPECT_EQ(ReadFile(path), c.saved) << c.name;
    }
}

// A file under a name with letters the code page lacks could be saved but never opened or compiled
// again: Save As refuses the name before anything is written and names the letters, and Open, the
// recent-file list and the command line say the same of such a file made by another program.
TEST_F(EditorFiles, ANameTheCodePageCannotHoldIsRefusedAtSaveAndAtOpen) {
    const QString zoo = UserRoot() + QStringLiteral("/home/zoo_\U0001F600.bas");
    const QString reason = QStringLiteral(
                               "Its name has letters that Brambly cannot use here (they are not in code "
                               "page %1): \U0001F600.")
                               .arg(lib::StartupCodePage());
    ASSERT_TRUE(Start());
    ActiveView()->SetText("x = 1\n");
    prompts.fileAnswers = {zoo};
    MainFrame()->Action(ID_FILE_SAVE_AS)->trigger();
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0],
              "Cannot save " + zoo + ":\n" + reason + "\nNothing was saved: choose a name and folder without them.");
    EXPECT_FALSE(QFileInfo::exists(zoo));
    EXPECT_TRUE(ActiveView()->GetDocument()->IsModified());
    EXPECT_TRUE(ActiveView()->GetDocument()->GetPathName().isEmpty());
    EXPECT_TRUE(app->RecentFiles().isEmpty());
    // A folder with such letters is named as the folder.
    const QString frogs = UserRoot() + QStringLiteral("/home/\U0001F438");
    QDir().mkpath(frogs);
    prompts.errors.clear();
    prompts.fileAnswers = {frogs + "/zoo.bas"};
    MainFrame()->Action(ID_FILE_SAVE_AS)->trigger();
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_TRUE(prompts.errors[0].contains(
        QStringLiteral("\nIts folder has letters that Brambly cannot use here (they are not in code page %1): "
                       "\U0001F438.\n")
            .arg(lib::StartupCodePage())))
        << prompts.errors[0].toStdString();
    EXPECT_TRUE(QDir(frogs).isEmpty());

    WriteFile(zoo, "x = 1\n");
    prompts.errors.clear();
    EXPECT_EQ(app->OpenDocumentFile(zoo), nullptr);
    app->OpenRecentFile(zoo);
    EXPECT_EQ(prompts.errors, std::vector<QString>(2, "Cannot open " + zoo + ":\n" + reason));
    Stop();
    prompts.errors.clear();
    EXPECT_FALSE(Start({zoo}));
    EXPECT_EQ(prompts.errors, std::vector<QString>{"Cannot open " + zoo + ":\n" + reason});
}

TEST_F(EditorFiles, RecentFilesListTheEightNewestAndPersist) {
    ASSERT_TRUE(Start());
    QStringList paths;
    for (int i = 1; i <= 9; ++i) paths.push_back(WriteUserFile(QString("p%1.bas").arg(i), "x = 1\r\n"));
    for (const QString& path : paths) ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    ASSERT_NE(app->OpenDocumentFile(paths[4]), nullptr);  // already open: to the front and to the top
    EXPECT_EQ(MainFrame()->MdiArea()->subWindowList().size(), 10);
    const QStringList expected = {paths[4], paths[8], paths[7], paths[6], paths[5], paths[3], paths[2], paths[1]};
    EXPECT_EQ(app->RecentFiles(), expected);
    Stop();

    ASSERT_TRUE(Start());
    EXPECT_EQ(app->RecentFiles(), expected);
    QFile::remove(paths[8]);
    app->OpenRecentFile(paths[8]);
    EXPECT_EQ(prompts.errors.size(), 1u);
    EXPECT_FALSE(app->RecentFiles().contains(paths[8]));
    app->OpenRecentFile(paths[1]);
    EXPECT_EQ(app->RecentFiles().value(0), paths[1]);
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), paths[1]);
}

TEST_F(EditorFiles, F9AndMarginClicksToggleBreakpoints) {
    ASSERT_TRUE(Start());
    CEditorView* view = ActiveView();
    view->SetText("a = 1\r\nb = 2\r\nc = 3\r\n");
    const auto marked = [view](int line) {
        return (view->Send(QsciScintillaBase::SCI_MARKERGET, line) & (1 << MARKER_BREAKPOINT)) != 0;
    };
    view->Send(QsciScintillaBase::SCI_GOTOLINE, 1);
    PressKey(view, Qt::Key_F9);
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
    PressKey(view, Qt::Key_F9);
    EXPECT_FALSE(marked(1));

    const long thirdLine = view->Send(QsciScintillaBase::SCI_POSITIONFROMLINE, 2);
    Q_EMIT view->SCN_MARGINCLICK(static_cast<int>(thirdLine), 0, 1);
    EXPECT_TRUE(marked(2));
    Q_EMIT view->SCN_MARGINCLICK(static_cast<int>(thirdLine) + 2, 0, 0);
    EXPECT_FALSE(marked(2));
}

TEST_F(EditorFiles, F1ShowsTheHelpOfTheWordOutsideCommentsAndStrings) {
    WriteHelpPage("DrawLine", "DrawLine page");
    ASSERT_TRUE(Start());
    CEditorView* view = ActiveView();
    view->SetText("DrawLine(1, 2)\r\n' DrawLine\r\nPrint(\"DrawLine\")\r\n");
    const long commentWord = view->Send(QsciScintillaBase::SCI_POSITIONFROMLINE, 1) + 4;
    const long stringWord = view->Send(QsciScintillaBase::SCI_POSITIONFROMLINE, 2) + 9;
    for (long position : {commentWord, stringWord}) {
        view->Send(QsciScintillaBase::SCI_GOTOPOS, position);
        PressKey(view, Qt::Key_F1);
        EXPECT_TRUE(HelpText().contains("Index page")) << position;
    }
    view->Send(QsciScintillaBase::SCI_GOTOPOS, 3);
    PressKey(view, Qt::Key_F1);
    EXPECT_TRUE(HelpText().contains("DrawLine page"));
}

TEST_F(EditorFiles, ClosingAModifiedDocumentAsks) {
    ASSERT_TRUE(Start());
    ActiveView()->SetText("x = 1\r\n");
    prompts.saveAnswer = SaveAnswer::Cancel;
    MainFrame()->Action(ID_FILE_CLOSE)->trigger();
    EXPECT_EQ(MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(MainFrame()->close());
    EXPECT_TRUE(MainFrame()->isVisible());
    prompts.saveAnswer = SaveAnswer::Discard;
    MainFrame()->Action(ID_FILE_CLOSE)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(MainFrame()->MdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(MainFrame()->Action(ID_FILE_SAVE)->isEnabled());
}

// The editor windows go while the main window is still whole, also one closed just before that
// waits for its deletion: its view reports to the main window as it goes.
TEST_F(EditorFiles, EndingTheIdeDeletesEveryWindowWhileTheMainWindowIsWhole) {
    ASSERT_TRUE(Start());
    app->OnFileNew();
    MainFrame()->Action(ID_FILE_CLOSE)->trigger();
    ASSERT_EQ(OpenEditorViews.size(), 2u);
    QObject* frame = MainFrame();
    std::vector<bool> wholeWhenDeleted;
    for (CEditorView* view : OpenEditorViews) {
        QObject::connect(view, &QObject::destroyed, [frame, &wholeWhenDeleted] {
            wholeWhenDeleted.push_back(qobject_cast<CMainFrame*>(frame) != nullptr);
        });
    }
    Stop();
    EXPECT_EQ(wholeWhenDeleted, std::vector<bool>({true, true}));
}

TEST_F(EditorFiles, ASecondWindowSharesTheDocument) {
    ASSERT_TRUE(Start());
    CEditorView* first = ActiveView();
    MainFrame()->Action(ID_WINDOW_NEW)->trigger();
    CEditorView* second = ActiveView();
    ASSERT_NE(first, second);
    EXPECT_EQ(first->GetDocument(), second->GetDocument());
    second->SetText("x = 1\r\n");
    EXPECT_EQ(first->Text(), "x = 1\r\n");

    // Only the last window of a modified document asks before it closes.
    prompts.saveAnswer = SaveAnswer::Cancel;
    MainFrame()->Action(ID_FILE_CLOSE)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(MainFrame()->MdiArea()->subWindowList().size(), 1);
    MainFrame()->Action(ID_FILE_CLOSE)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(ActiveView()->Text(), "x = 1\r\n");
}

}  // namespace
