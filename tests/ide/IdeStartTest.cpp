// Starting the IDE: with and without a file, the commands it offers, the look it remembers and
// the desktop association it writes once.
#include "IdeFixture.h"

#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/Looks.h"
#include "ide/MainFrame.h"
#include "ide/Ribbon.h"
#include "ide/Settings.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>
#include <QStyle>

namespace {

using IdeStart = IdeFixture;

TEST_F(IdeStart, WithoutArgumentsShowsOneUntitledDocument) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(MainFrame()->MdiArea()->subWindowList().size(), 1);
    ASSERT_NE(ActiveView(), nullptr);
    EXPECT_EQ(ActiveView()->GetDocument()->GetTitle(), "Unnamed1");
    EXPECT_TRUE(ActiveView()->GetDocument()->GetPathName().isEmpty());
    EXPECT_TRUE(MainFrame()->windowTitle().startsWith("Brambly"));
    const QList<QLabel*> labels = MainFrame()->statusBar()->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.front()->text(), "Ready");
    EXPECT_TRUE(HelpText().contains("Index page"));
    EXPECT_EQ(MainFrame()->Ribbon()->ActiveCategory(), MainFrame()->m_homeCategory);

    // Every command an open editor allows is enabled; the debugger's orders wait for a debugged program.
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_PASTE, ID_EDIT_FIND, ID_WINDOWS_DIALOG,
                   ID_SHOW_HELP, ID_COMPILE, ID_RUN, ID_GENERATE_EXE, ID_DEBUG, ID_SHARE}) {
        EXPECT_TRUE(MainFrame()->Action(id)->isEnabled()) << id;
    }
    for (int id : {ID_BREAK, ID_STOP, ID_CONTINUE, ID_STEP_INTO, ID_STEP_OVER, ID_STEP_OUT}) {
        EXPECT_FALSE(MainFrame()->Action(id)->isEnabled()) << id;
    }

    app->OnFileNew();
    EXPECT_EQ(ActiveView()->GetDocument()->GetTitle(), "Unnamed2");
}

TEST_F(IdeStart, WithAFileOpensIt) {
    const QString path = WriteUserFile("game.bas", "x = 1\r\n");
    ASSERT_TRUE(Start({path}));
    ASSERT_EQ(MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), path);
    EXPECT_EQ(ActiveView()->Text(), "x = 1\r\n");
    EXPECT_EQ(app->RecentFiles().value(0), path);
}

TEST_F(IdeStart, WithAMissingFileSaysSoAndEnds) {
    EXPECT_FALSE(Start({UserRoot() + "/home/missing.bas"}));
    EXPECT_EQ(prompts.errors.size(), 1u);
}

TEST_F(IdeStart, TheChosenLookPersists) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(MainFrame()->AppLook(), DefaultLook);
    EXPECT_TRUE(MainFrame()->Action(DefaultLook)->isChecked());
    MainFrame()->Action(217)->trigger();
    Stop();

    ASSERT_TRUE(Start());
    EXPECT_EQ(MainFrame()->AppLook(), 217u);
    EXPECT_TRUE(MainFrame()->Action(217)->isChecked());
    EXPECT_FALSE(MainFrame()->Action(DefaultLook)->isChecked());
    Stop();

    // A classic look that no menu offers is applied from the stored value.
    WriteApplicationLook(210);
    ASSERT_TRUE(Start());
    EXPECT_EQ(MainFrame()->AppLook(), 210u);
    EXPECT_EQ(QApplication::style()->name().toLower(), "windows");
}

TEST_F(IdeStart, AssociationIsWrittenOnlyWhenItChanges) {
    ASSERT_TRUE(Start());
    const QString entry = UserRoot() + "/data/applications/brambly.desktop";
    const QByteArray text = ReadFile(entry);
    EXPECT_TRUE(text.contains("Exec=\"" + IdeFolder().toUtf8() + "/Brambly\" %f"));
    EXPECT_TRUE(text.contains("MimeType=text/x-basic;"));
    EXPECT_TRUE(ReadFile(UserRoot() + "/data/applications/vumo.desktop").contains("x-scheme-handler/brambly"));
    EXPECT_TRUE(ReadFile(UserRoot() + "/config/mimeapps.list").contains("text/x-basic=brambly.desktop"));
    EXPECT_TRUE(ReadFile(UserRoot() + "/data/mime/packages/brambly.xml").contains("*.bas"));
    Stop();

    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    for (const QString& path : {entry, UserRoot() + "/config/mimeapps.list"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(Start());
    EXPECT_EQ(QFileInfo(entry).lastModified(), old);
    EXPECT_EQ(QFileInfo(UserRoot() + "/config/mimeapps.list").lastModified(), old);
}

}  // namespace
