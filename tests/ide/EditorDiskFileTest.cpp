// A document and the file on disk when something else writes it: two documents on one file (as
// two IDEs opened from a file manager), where Save asks before it overwrites the other's work and
// an unmodified document takes that work in when the IDE becomes active again, unless Open would
// refuse the file; a save that the system refuses midway (as a full disk does) with the system's
// reason and the old file kept; and a read-only file, which says so in the title and in the
// status bar at the first key.
#include "IdeFixture.h"

#include "compiler/Compiler.h"
#include "ide/ChildFrame.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/MainFrame.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr char kChangeQuestion[] = "Brambly\n%1 was changed by another program since it was opened. Overwrite it?";

class EditorDiskFile : public IdeFixture {
protected:
    // Opens the file as the active document A and, in a second window, as document B.
    void OpenTwice(const QByteArray& bytes) {
        path = WriteUserFile("game.bas", bytes);
        ASSERT_TRUE(Start({path}));
        a = ActiveView()->GetDocument();
        b = new CEditorDoc(QStringLiteral("game.bas"), *app);
        MainFrame()->OpenWindow(b);
        ASSERT_TRUE(b->OnOpenDocument(path));
    }

    static CEditorView* ViewOf(CEditorDoc* document) { return document->Views().front(); }
    static std::string TextOf(CEditorDoc* document) { return ViewOf(document)->Text(); }
    static void Edit(CEditorDoc* document, const char* text) { ViewOf(document)->SetText(text); }
    static void BecomeActive() { Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive); }
    QString ChangeQuestion() const { return QString::fromLatin1(kChangeQuestion).arg(path); }
    QString StatusBarText() const { return MainFrame()->statusBar()->findChildren<QLabel*>().front()->text(); }

    QString path;
    CEditorDoc* a = nullptr;
    CEditorDoc* b = nullptr;
};

TEST_F(EditorDiskFile, SavingOverTheOtherDocumentsWorkAsksFirst) {
    struct Case {
        bool overwrite;
        QByteArray fileAfter;
        bool bModifiedAfter;
    };
    const Case cases[] = {
        {false, "x = 'from A'\n", true},
        {true, "x = 'from B, longer'\n", false},
    };
    for (const Case& c : cases) {
        OpenTwice("x = 0\n");
        Edit(a, "x = 'from A'\n");
        ASSERT_TRUE(a->DoFileSave());
        EXPECT_TRUE(prompts.questions.empty()) << "A saved over its own file";

        Edit(b, "x = 'from B, longer'\n");
        prompts.yesNoAnswers = {c.overwrite};
        EXPECT_EQ(b->DoFileSave(), c.overwrite);
        ASSERT_EQ(prompts.questions.size(), 1u);
        EXPECT_EQ(prompts.questions[0], ChangeQuestion());
        EXPECT_EQ(ReadFile(path), c.fileAfter);
        EXPECT_EQ(b->IsModified(), c.bModifiedAfter);
        EXPECT_EQ(TextOf(b), "x = 'from B, longer'\n");
        // B's own save is B's file from then on: the next save asks nothing.
        if (c.overwrite) {
            Edit(b, "x = 'B again'\n");
            EXPECT_TRUE(b->DoFileSave());
            EXPECT_EQ(prompts.questions.size(), 1u);
            EXPECT_EQ(ReadFile(path), "x = 'B again'\n");
        }
        Stop();
        prompts.questions.clear();
    }
}

TEST_F(EditorDiskFile, BecomingActiveReloadsOnlyUnmodifiedDocuments) {
    OpenTwice("x = 0\n' two\n' three\n");
    ViewOf(b)->Send(QsciScintillaBase::SCI_GOTOPOS, 8);
    BecomeActive();
    EXPECT_EQ(TextOf(b), "x = 0\n' two\n' three\n") << "nothing changed, nothing reloaded";

    Edit(a, "x = 1\n' two\n' three, from A\n");
    ASSERT_TRUE(a->DoFileSave());
    EXPECT_EQ(TextOf(b), "x = 0\n' two\n' three\n") << "reloaded before the IDE became active";
    BecomeActive();
    EXPECT_EQ(TextOf(b), "x = 1\n' two\n' three, from A\n");
    EXPECT_FALSE(b->IsModified());
    EXPECT_EQ(ViewOf(b)->Send(QsciScintillaBase::SCI_GETCURRENTPOS), 8) << "the caret stays";
    EXPECT_EQ(ViewOf(b)->Send(QsciScintillaBase::SCI_CANUNDO), 0);
    // Taken in, the file is B's own: B saves without a question.
    Edit(b, "x = 2\n");
    EXPECT_TRUE(b->DoFileSave());
    EXPECT_TRUE(prompts.questions.empty());

    // A is modified now and B saves: A keeps its text until its own save asks.
    Edit(a, "x = 'kept in A'\n");
    Edit(b, "x = 3\n");
    ASSERT_TRUE(b->DoFileSave());
    BecomeActive();
    EXPECT_EQ(TextOf(a), "x = 'kept in A'\n");
    EXPECT_TRUE(a->IsModified());
    prompts.yesNoAnswers = {false};
    EXPECT_FALSE(a->DoFileSave());
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(ReadFile(path), "x = 3\n");
}

TEST_F(EditorDiskFile, AFileGoneOrReplacedByAFolderIsNotReloaded) {
    OpenTwice("x = 0\n");
    ASSERT_TRUE(QFile::remove(path));
    BecomeActive();
    EXPECT_EQ(TextOf(b), "x = 0\n");
    EXPECT_FALSE(b->IsModified());
    ASSERT_TRUE(QDir().mkdir(path));
    BecomeActive();
    EXPECT_EQ(TextOf(b), "x = 0\n");
    EXPECT_FALSE(b->IsModified());
}

// What Open refuses, a reload refuses too, moved over the document's file by another program: a
// file too large, also one that claims no size (of /proc) and so is refused by what is read, and a
// pipe (an alarm ends the test should the reload wait on it). The document keeps its text and
// the status bar says why; the file made right again is taken in.
TEST_F(EditorDiskFile, AReloadRefusesWhatOpenRefusesAndSaysWhy) {
    OpenTwice("x = 0\n");
    const QString elsewhere = UserRoot() + "/home/elsewhere.bas";
    const QString tooLarge = "It is larger than 64 MiB.";
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] {
             WriteFile(elsewhere, "x = 1\n");
             ASSERT_EQ(truncate(QFile::encodeName(elsewhere).constData(), basic::kMaxSourceFileSize + 1), 0);
         },
         tooLarge},
        {[&] { ASSERT_EQ(mkfifo(QFile::encodeName(elsewhere).constData(), 0600), 0); }, "It is not a regular file."},
        {[&] { ASSERT_TRUE(QFile::link("/proc/self/pagemap", elsewhere)); }, tooLarge},
    };
    alarm(120);
    for (const auto& [makeFile, why] : cases) {
        makeFile();
        ASSERT_EQ(rename(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData()), 0);
        BecomeActive();
        EXPECT_EQ(TextOf(b), "x = 0\n") << why.toStdString();
        EXPECT_FALSE(b->IsModified());
        EXPECT_EQ(StatusBarText(), "Cannot reload " + path + ": " + why);
    }
    alarm(0);
    ASSERT_TRUE(QFile::remove(path));
    WriteFile(path, "x = 2\n");
    BecomeActive();
    EXPECT_EQ(TextOf(b), "x = 2\n");
}

TEST_F(EditorDiskFile, ADocumentWhoseWindowHasClosedIsLeftAlone) {
    OpenTwice("x = 0\n");
    MainFrame()->ActiveChildFrame()->close();  // B's window; B goes at the next turn of the event loop
    Edit(a, "x = 1\n");
    ASSERT_TRUE(a->DoFileSave());
    BecomeActive();
    EXPECT_EQ(TextOf(a), "x = 1\n");
}

// The file-size limit makes the system refuse a write midway, as a full disk does, with its own
// reason ("File too large" here, "No space left on device" there).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        const rlimit limit{bytes, previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(EditorDiskFile, ASaveTheSystemRefusesMidwayGivesItsReasonAndKeepsTheFile) {
    // A short text fits the file's write buffer; a long one is written past it.
    for (const int size : {200, 100000}) {
        path = WriteUserFile("game.bas", "x = 'old'\n");
        ASSERT_TRUE(Start({path}));
        const std::string text(static_cast<size_t>(size), '\'');
        ActiveView()->SetText(text);
        {
            const FileSizeLimit limit(100);
            EXPECT_FALSE(ActiveView()->GetDocument()->DoFileSave()) << size;
        }
        ASSERT_EQ(prompts.errors.size(), 1u) << size;
        EXPECT_EQ(prompts.errors[0],
                  QStringLiteral("Cannot save %1:\n%2\nThe file on disk was not changed.").arg(path, strerror(EFBIG)))
            << size;
        EXPECT_EQ(ReadFile(path), "x = 'old'\n") << size;
        EXPECT_TRUE(ActiveView()->GetDocument()->IsModified()) << size;
        Stop();
        prompts.errors.clear();
    }
}

TEST_F(EditorDiskFile, AReadOnlyFileSaysSoInTheTitleAndAtTheFirstKey) {
    path = WriteUserFile("locked.bas", "x = 1\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (QFileInfo(path).isWritable()) GTEST_SKIP() << "this user may write any file (root)";
    ASSERT_TRUE(Start({path}));
    CEditorView* view = ActiveView();
    EXPECT_EQ(view->GetDocument()->GetTitle(), "locked.bas [read only]");
    EXPECT_EQ(MainFrame()->windowTitle(), "Brambly - locked.bas [read only]");
    EXPECT_EQ(MainFrame()->ActiveChildFrame()->windowTitle(), "locked.bas [read only][*]");

    QTest::keyClicks(view, "y");
    EXPECT_EQ(view->Text(), "x = 1\n");
    EXPECT_EQ(StatusBarText(), "locked.bas is read only: use Save As to change a copy of it.");

    // Saved under another name, the copy can be changed.
    const QString copy = UserRoot() + "/home/copy.bas";
    prompts.fileAnswers = {copy};
    MainFrame()->Action(ID_FILE_SAVE)->trigger();
    EXPECT_EQ(view->GetDocument()->GetTitle(), "copy.bas");
    QTest::keyClicks(view, "y");
    EXPECT_EQ(view->Text(), "yx = 1\n");
}

}  // namespace
