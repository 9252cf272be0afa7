// Compile, Run and Export in the offscreen IDE with a launcher that records what it is asked to
// start: the window's part of the commands (the pages on the Status tab and the status bar, the
// jump to an error in a used file, the documents saved first, the export's save dialog and the
// path chosen there). Each command's sequence and its failures are tested in the core's flow tests.
#include "IdeFixture.h"

#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/MainFrame.h"
#include "lib/CodePages.h"
#include "tests/ide/RecordingLauncher.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QString kVumo = QStringLiteral(BRAMBLY_BINARY_DIR "/bin/vumo");

class BuildCommands : public IdeFixture {
protected:
    void SetUp() override {
        IdeFixture::SetUp();
        ASSERT_TRUE(temp.isValid());
        qputenv("TEMP", temp.path().toUtf8());
        programLauncher = &launcher;
        // The runtime beside the IDE, as installed.
        ASSERT_TRUE(QFile::link(kVumo, IdeFolder() + "/vumo"));
    }
    void TearDown() override {
        IdeFixture::TearDown();
        qunsetenv("TEMP");
    }

    QString StatusBarText() const { return MainFrame()->statusBar()->findChildren<QLabel*>().front()->text(); }
    std::string Runtime() const { return (IdeFolder() + "/vumo").toStdString(); }
    // A run's program file: "prog.vmexe" in a folder of its own in this user's private folder
    // inside TEMP.
    bool IsRunProgramFile(const std::string& file) const {
        const QFileInfo info(QString::fromStdString(file));
        return info.fileName() == "prog.vmexe" &&
               QFileInfo(info.path()).path() == temp.path() + "/brambly-" + QString::number(getuid());
    }

    QTemporaryDir temp;
    CRecordingLauncher launcher;
};

long CaretLine(CEditorView* view) {
    return view->Send(QsciScintillaBase::SCI_LINEFROMPOSITION, view->Send(QsciScintillaBase::SCI_GETCURRENTPOS));
}

long CaretColumn(CEditorView* view) {
    return view->Send(QsciScintillaBase::SCI_GETCOLUMN, view->Send(QsciScintillaBase::SCI_GETCURRENTPOS));
}

TEST_F(BuildCommands, CompileShowsSuccessAndLeavesTheStatusBarEmpty) {
    const QString game = WriteUserFile("game.bas", "x = 1\r\n");
    ASSERT_TRUE(Start({game}));
    for (int id : {ID_COMPILE, ID_RUN, ID_GENERATE_EXE}) EXPECT_TRUE(MainFrame()->Action(id)->isEnabled()) << id;
    EXPECT_EQ(StatusBarText(), "Ready");
    MainFrame()->Action(ID_COMPILE)->trigger();
    EXPECT_TRUE(StatusText().contains("Success"));
    EXPECT_TRUE(StatusText().contains("Program was successfully compiled"));
    EXPECT_EQ(StatusBarText(), "");
    EXPECT_TRUE(launcher.launches.empty());
}

TEST_F(BuildCommands, AnErrorInAUsedFileOpensItWithTheCaretOnTheError) {
    WriteUserFile("parts.bas", "FUNCTION Add(a, b)\r\n  Add = a + )\r\nEND FUNCTION\r\n");
    const QString main = WriteUserFile("main.bas", "USE \"parts.bas\"\r\nx = Add(1, 2)\r\n");
    ASSERT_TRUE(Start({main}));
    for (int id : {ID_COMPILE, ID_RUN, ID_GENERATE_EXE}) {
        MainFrame()->Action(id)->trigger();
        EXPECT_TRUE(StatusText().startsWith("Error")) << id;
        EXPECT_TRUE(StatusText().contains("At line #2 at character #13 in file: parts.bas")) << id;
        EXPECT_TRUE(StatusText().contains("Suggested Help Topics")) << id;
        CEditorView* view = ActiveView();
        ASSERT_EQ(view->GetDocument()->GetPathName(), UserRoot() + "/home/parts.bas");
        EXPECT_EQ(CaretLine(view), 1);
        EXPECT_EQ(CaretColumn(view), 12);
        EXPECT_EQ(view->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, 1 << MARKER_HIGHLIGHT), 1);
        EXPECT_EQ(StatusBarText(), "");
        // The next command starts from the main program again.
        app->OpenDocumentFile(main);
    }
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_TRUE(prompts.fileRequests.empty());
}

TEST_F(BuildCommands, RunSavesTheProgramsWritesTheProgramFileAndStartsTheRuntimeOnIt) {
    const QString parts = WriteUserFile("parts.bas", "x = 1\r\n");
    const QString main = WriteUserFile("main.bas", "USE \"parts.bas\"\r\n");
    ASSERT_TRUE(Start({parts}));
    ActiveView()->SetText("x = 2\r\n");
    ASSERT_NE(app->OpenDocumentFile(main), nullptr);
    ActiveView()->SetText("USE \"parts.bas\"\r\nPROGRAM \"Saved First\"\r\n");

    MainFrame()->Action(ID_RUN)->trigger();
    EXPECT_EQ(ReadFile(parts), "x = 2\r\n");
    EXPECT_EQ(ReadFile(main), "USE \"parts.bas\"\r\nPROGRAM \"Saved First\"\r\n");
    ASSERT_EQ(launcher.launches.size(), 1u);
    const std::string programFile = launcher.launches[0].arguments.at(0);
    EXPECT_EQ(launcher.launches, (std::vector<SLaunch>{{Runtime(), {programFile}}}));
    EXPECT_TRUE(IsRunProgramFile(programFile)) << programFile;
    const QByteArray program = ReadFile(QString::fromStdString(programFile));
    EXPECT_TRUE(program.startsWith("#program Saved First\r\n#codepage ")) << program.toStdString();
    EXPECT_TRUE(program.contains("\r\npush 2\r\n")) << program.toStdString();  // the used file as saved
    EXPECT_TRUE(StatusText().contains("Program started"));
    EXPECT_EQ(StatusBarText(), "");
}

TEST_F(BuildCommands, AnUntitledProgramIsSavedFirstOrNothingHappens) {
    ASSERT_TRUE(Start());
    ActiveView()->SetText("x = 1\r\n");
    MainFrame()->Action(ID_RUN)->trigger();  // the name dialog is cancelled
    EXPECT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_FALSE(StatusText().contains("Program"));
    EXPECT_EQ(StatusBarText(), "Ready");
}

// Run of an untitled program and Export refuse a name with letters the code page lacks before
// anything is written: the file could not be opened or run again.
TEST_F(BuildCommands, ANameTheCodePageCannotHoldIsRefusedAtRunAndAtExport) {
    QDir().mkpath(DocumentsFolder());
    const QString zoo = DocumentsFolder() + QStringLiteral("/zoo_\U0001F600");
    const QString refusal = QStringLiteral(
        "Cannot save %1:\nIts name has letters that Brambly cannot use here (they are not in code page "
        "%2): \U0001F600.\nNothing was saved: choose a name and folder without them.");
    ASSERT_TRUE(Start());
    ActiveView()->SetText("x = 1\n");
    prompts.fileAnswers = {zoo + ".bas"};
    MainFrame()->Action(ID_RUN)->trigger();
    EXPECT_EQ(prompts.errors, std::vector<QString>{refusal.arg(zoo + ".bas").arg(lib::StartupCodePage())});
    EXPECT_TRUE(ActiveView()->GetDocument()->GetPathName().isEmpty());

    const QString game = DocumentsFolder() + "/game.bas";
    prompts.errors.clear();
    prompts.fileAnswers = {game, zoo + ".vmexe", zoo};
    MainFrame()->Action(ID_RUN)->trigger();
    ASSERT_EQ(launcher.launches.size(), 1u);
    for (int i = 0; i < 2; ++i) {
        MainFrame()->Action(ID_GENERATE_EXE)->trigger();
        EXPECT_TRUE(StatusText().contains("Program was successfully compiled"));
    }
    EXPECT_EQ(prompts.errors, (std::vector<QString>{refusal.arg(zoo + ".vmexe").arg(lib::StartupCodePage()),
                                                    refusal.arg(zoo).arg(lib::StartupCodePage())}));
    EXPECT_EQ(QDir(DocumentsFolder()).entryList(QDir::Files), QStringList{"game.bas"});
    EXPECT_EQ(launcher.launches.size(), 1u);
}

TEST_F(BuildCommands, FailuresShowAnErrorPageAndStartNothing) {
    const QString game = WriteUserFile("game.bas", "x = 1\r\n");
    ASSERT_TRUE(Start({game}));
    launcher.starts = false;
    MainFrame()->Action(ID_RUN)->trigger();
    EXPECT_TRUE(StatusText().contains("Cannot start Vumo"));

    launcher.starts = true;
    launcher.launches.clear();
    // No folder for the program file: neither in TEMP nor in the runtime or cache folder.
    qputenv("TEMP", (temp.path() + "/missing").toUtf8());
    const QString notAFolder = WriteUserFile("not-a-folder", "x");
    qputenv("XDG_RUNTIME_DIR", notAFolder.toUtf8());
    qputenv("XDG_CACHE_HOME", notAFolder.toUtf8());
    MainFrame()->Action(ID_RUN)->trigger();
    EXPECT_TRUE(StatusText().contains("Cannot write program file: " + temp.path() + "/missing/brambly-" +
                                      QString::number(getuid()) + " cannot be made"))
        << StatusText().toStdString();
    EXPECT_TRUE(launcher.launches.empty());

    // A file in another encoding: the editor keeps its bytes, which are not UTF-8; the caret goes
    // to the first line that is not.
    const QString latin1 = WriteUserFile("latin1.bas", "x = 1\r\ny = \"caf\xE9\"\r\n");
    ASSERT_NE(app->OpenDocumentFile(latin1), nullptr);
    for (int id : {ID_COMPILE, ID_RUN}) {
        MainFrame()->Action(id)->trigger();
        EXPECT_TRUE(StatusText().contains("Cannot read program")) << id;
        EXPECT_EQ(CaretLine(ActiveView()), 1) << id;
    }
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_EQ(StatusBarText(), "");
}

TEST_F(BuildCommands, ExportAsksForATargetInTheSaveDialogAndWritesThere) {
    const QString game = WriteUserFile("my.game.bas", "PROGRAM \"Ball\"\r\nx = 1\r\n");
    const QString vmexe = DocumentsFolder() + "/ball.VMEXE";
    QDir().mkpath(DocumentsFolder());
    ASSERT_TRUE(Start({game}));

    prompts.fileAnswers = {std::nullopt, vmexe};
    MainFrame()->Action(ID_GENERATE_EXE)->trigger();  // cancelled
    EXPECT_TRUE(StatusText().contains("Program was successfully compiled"));
    EXPECT_TRUE(launcher.launches.empty());
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    const SFileDialogRequest& request = prompts.fileRequests.front();
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.title, "Export");
    EXPECT_EQ(request.fileName, "my.game");
    EXPECT_EQ(request.folder, UserRoot() + "/home");
    EXPECT_EQ(request.filters,
              QStringList({"Stand-alone program (*)", "Cross-platform VMEXE Files (*.vmexe)", "All Files (*)"}));
    // A name the child types is kept as typed: no extension is added to it.
    EXPECT_EQ(request.defaultSuffix, "");

    MainFrame()->Action(ID_GENERATE_EXE)->trigger();
    EXPECT_TRUE(StatusText().contains("VMEXE file generated and started"));
    EXPECT_EQ(launcher.launches, (std::vector<SLaunch>{{Runtime(), {vmexe.toStdString()}}}));
    EXPECT_TRUE(ReadFile(vmexe).startsWith("#program Ball\r\n"));
    EXPECT_EQ(StatusBarText(), "");
}

}  // namespace
