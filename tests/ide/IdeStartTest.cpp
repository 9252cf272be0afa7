// Starting the IDE: with and without a file, the commands it offers, the look it remembers and
// the desktop association it writes once.
#include "IdeFixture.h"

#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/Looks.h"
#include "ide/MainFrame.h"
#include "ide/Ribbon.h"
#include "ide/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include <map>
#include <string>
#include <vector>

namespace {

using IdeStart = IdeFixture;

TEST_F(IdeStart, WithoutArgumentsShowsOneUntitledDocument) {
    // A fresh start opens one editor, numbered from 1.
    ASSERT_TRUE(Start());
    ASSERT_EQ(MainFrame()->MdiArea()->subWindowList().size(), 1);
    ASSERT_NE(ActiveView(), nullptr);
    EXPECT_EQ(ActiveView()->GetDocument()->GetTitle(), "Unnamed1");
    EXPECT_TRUE(ActiveView()->GetDocument()->GetPathName().isEmpty());
    EXPECT_TRUE(MainFrame()->windowTitle().startsWith("Brambly"));
    const QList<QLabel*> labels = MainFrame()->statusBar()->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.front()->text(), "Ready");
    // "Index page" is the body SetUp wrote into index.html.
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

    // Numbering goes on from the first document, so the new one is Unnamed2.
    app->OnFileNew();
    EXPECT_EQ(ActiveView()->GetDocument()->GetTitle(), "Unnamed2");
}

// The labels of the actions joined by "|": a separator as "-", a sub-menu as its title and its
// labels in brackets.
std::string MenuLabels(QMenu* menu) {
    // Recursive. A menu holding New, a separator and a Print sub-menu with Quick Print gives
    // "New|-|Print[Quick Print]".
    std::string labels;
    for (QAction* action : menu->actions()) {
        if (!labels.empty()) labels += '|';
        labels += action->isSeparator() ? std::string("-") : action->text().toStdString();
        if (action->menu()) labels += "[" + MenuLabels(action->menu()) + "]";
    }
    return labels;
}

// A button's label; a menu it opens follows in brackets.
std::string ButtonLabels(QAbstractButton* button) {
    // The Window panel's button, for example, gives "Windows[&New Window]".
    std::string labels = button->text().toStdString();
    if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->menu())
        labels += "[" + MenuLabels(tool->menu()) + "]";
    return labels;
}

TEST_F(IdeStart, TheRibbonShowsEachCommandInItsPlace) {
    ASSERT_TRUE(Start());
    // Each panel's caption and its buttons, in order.
    std::map<std::string, std::vector<std::string>> panels;
    // Each panel is keyed by the text of the first QLabel found under it, and the buttons are
    // searched recursively. The map sorts by caption, so only the order of buttons within a panel
    // is checked; two panels with one caption would merge into one entry.
    for (CRibbonPanel* panel : MainFrame()->Ribbon()->findChildren<CRibbonPanel*>()) {
        std::vector<std::string>& labels = panels[panel->findChild<QLabel*>()->text().toStdString()];
        for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) labels.push_back(ButtonLabels(button));
    }
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Edit", {"Paste", "Cut", "Copy"}},
        {"Search", {"Find", "Replace"}},
        {"View", {"Status Bar", "Information"}},
        {"Window", {"Windows[&New Window]"}},
        {"Brambly", {"Compile", "Debug", "Run", "Export", "Share", "About", "Help"}},
        {"Debug", {"Break", "Stop", "Continue", "Step Over", "Step Into", "Step Out"}},
    };
    EXPECT_EQ(panels, expected);

    // Outside the panels: the File menu, the quick-access buttons, then Style and About in the tab row
    // (the tab bar's own scroll buttons aside).
    std::vector<std::string> others;
    // Only a button's direct parent is checked, so buttons nested deeper in a panel or the tab bar
    // are not skipped.
    for (QToolButton* button : MainFrame()->Ribbon()->findChildren<QToolButton*>()) {
        if (qobject_cast<CRibbonPanel*>(button->parentWidget()) || qobject_cast<QTabBar*>(button->parentWidget()))
            continue;
        others.push_back(ButtonLabels(button));
    }
    // The File menu's button has no text, so its entry starts with the bracket. "Recent
    // Documents[]" is empty because the fresh folders hold no recent files.
    const std::vector<std::string> expectedOthers = {
        "[&New|&Open...|&Save|Save &As...|Print[-|Print|&Quick Print|Print Pre&view|Print Set&up]|-|&Close|-|"
        "Recent Documents[]|-|E&xit]",
        "New",
        "Open",
        "Save",
        "Quick Print",
        "Style[&Blue Style|B&lack Style|&Silver Style|&Aqua Style]",
        "About",
    };
    EXPECT_EQ(others, expectedOthers);

    // A button's tooltip names its key, also after its command was disabled and enabled again.
    const std::map<std::string, std::string> tooltips = {{"Find", "Find (Ctrl+F)"},
                                                         {"Compile", "Compile (Ctrl+F7)"},
                                                         {"Export", "Export"},
                                                         {"Step Out", "Step Out (Shift+F11)"}};
    // Closing the last editor disables the editing commands, and the new document enables them
    // again. Export has no key, so its tooltip is just its label.
    MainFrame()->MdiArea()->closeAllSubWindows();
    app->OnFileNew();
    for (QToolButton* button : MainFrame()->Ribbon()->findChildren<QToolButton*>()) {
        const auto found = tooltips.find(button->text().toStdString());
        if (found == tooltips.end()) continue;
        EXPECT_EQ(button->toolTip().toStdString(), found->second);
    }
}

TEST_F(IdeStart, WithAFileOpensIt) {
    const QString path = WriteUserFile("game.bas", "x = 1\r\n");
    ASSERT_TRUE(Start({path}));
    ASSERT_EQ(MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(ActiveView()->GetDocument()->GetPathName(), path);
    // The text comes back with the CRLF line ending that was written.
    EXPECT_EQ(ActiveView()->Text(), "x = 1\r\n");
    // An opened file becomes the first recent file.
    EXPECT_EQ(app->RecentFiles().value(0), path);
}

TEST_F(IdeStart, WithAMissingFileSaysSoAndEnds) {
    // The missing file ends the start; its one error went through the stub prompts.
    EXPECT_FALSE(Start({UserRoot() + "/home/missing.bas"}));
    EXPECT_EQ(prompts.errors.size(), 1u);
}

TEST_F(IdeStart, TheChosenLookPersists) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(MainFrame()->AppLook(), DefaultLook);
    EXPECT_TRUE(MainFrame()->Action(DefaultLook)->isChecked());
    // The choice is stored in the temporary config folder and read back by the next Start.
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
    // The desktop files sit under the XDG data and config folders that SetUpTestSuite pointed into
    // the user root.
    const QString entry = UserRoot() + "/data/applications/brambly.desktop";
    const QByteArray text = ReadFile(entry);
    EXPECT_TRUE(text.contains("Exec=\"" + IdeFolder().toUtf8() + "/Brambly\" %f"));
    EXPECT_TRUE(text.contains("MimeType=text/x-basic;"));
    EXPECT_TRUE(ReadFile(UserRoot() + "/data/applications/vumo.desktop").contains("x-scheme-handler/brambly"));
    EXPECT_TRUE(ReadFile(UserRoot() + "/config/mimeapps.list").contains("text/x-basic=brambly.desktop"));
    EXPECT_TRUE(ReadFile(UserRoot() + "/data/mime/packages/brambly.xml").contains("*.bas"));
    Stop();

    // Opening the file read-write is needed to set its time. If the next Start rewrote a file, its
    // modification time would move away from this fixed value.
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
