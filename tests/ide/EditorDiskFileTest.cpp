// Saving when the system refuses a write midway, as a full disk does: the system's reason is
// shown, and the old file stays as it was. A read-only file says so in the title and in the status
// bar at the first key.
#include "IdeFixture.h"

#include "ide/ChildFrame.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/MainFrame.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

class EditorDiskFile : public IdeFixture {
protected:
    static QString StatusBarText() { return TheMainFrame->statusBar()->findChildren<QLabel*>().front()->text(); }
};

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
        const QString path = WriteUserFile("game.bas", "x = 'old'\n");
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
    const QString path = WriteUserFile("locked.bas", "x = 1\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (QFileInfo(path).isWritable()) GTEST_SKIP() << "this user may write any file (root)";
    ASSERT_TRUE(Start({path}));
    CEditorView* view = ActiveView();
    EXPECT_EQ(view->GetDocument()->GetTitle(), "locked.bas [read only]");
    EXPECT_EQ(TheMainFrame->windowTitle(), "Brambly - locked.bas [read only]");
    EXPECT_EQ(TheMainFrame->ActiveChildFrame()->windowTitle(), "locked.bas [read only][*]");

    QTest::keyClicks(view, "y");
    EXPECT_EQ(view->Text(), "x = 1\n");
    EXPECT_EQ(StatusBarText(), "locked.bas is read only: use Save As to change a copy of it.");

    // Saved under another name, the copy can be changed.
    const QString copy = UserRoot() + "/home/copy.bas";
    prompts.fileAnswers = {copy};
    TheMainFrame->Action(ID_FILE_SAVE)->trigger();
    EXPECT_EQ(view->GetDocument()->GetTitle(), "copy.bas");
    QTest::keyClicks(view, "y");
    EXPECT_EQ(view->Text(), "yx = 1\n");
}

}  // namespace
