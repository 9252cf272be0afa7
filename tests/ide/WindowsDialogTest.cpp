// The Windows dialog: Save writes the documents of the chosen windows, asking a name for an
// untitled one, and leaves the others as they are.
#include "IdeFixture.h"

#include "ide/EditorView.h"
#include "ide/MainFrame.h"
#include "ide/WindowsDialog.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

using WindowsDialogTest = IdeFixture;

// The Windows dialog on the screen; null when none is shown.
CWindowsDialog* ShownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<CWindowsDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

TEST_F(WindowsDialogTest, SaveWritesTheChosenWindowsOnly) {
    const QString first = WriteUserFile("first.bas", "a = 1\r\n");
    const QString second = WriteUserFile("second.bas", "b = 1\r\n");
    ASSERT_TRUE(Start());
    ASSERT_NE(app->OpenDocumentFile(first), nullptr);
    ASSERT_NE(app->OpenDocumentFile(second), nullptr);
    for (CEditorView* view : OpenEditorViews) view->SetText(view->Text() + "x = 2\r\n");
    const QString named = UserRoot() + "/home/named.bas";
    prompts.fileAnswers = {named};

    QStringList listedBefore;
    QStringList listedAfter;
    // Once the dialog shows: the untitled window and first.bas are chosen and saved.
    QTimer::singleShot(0, [&] {
        CWindowsDialog* dialog = ShownDialog();
        if (!dialog) return;
        auto* list = dialog->findChild<QListWidget*>();
        for (int i = 0; i < list->count(); ++i) {
            listedBefore.push_back(list->item(i)->text());
            list->item(i)->setSelected(list->item(i)->text() != "second.bas*");
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == "&Save") button->click();
        }
        for (int i = 0; i < list->count(); ++i) listedAfter.push_back(list->item(i)->text());
        dialog->accept();
    });
    MainFrame()->Action(ID_WINDOWS_DIALOG)->trigger();

    EXPECT_EQ(listedBefore, QStringList({"Unnamed1*", "first.bas*", "second.bas*"}));
    EXPECT_EQ(listedAfter, QStringList({"named.bas", "first.bas", "second.bas*"}));
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].fileName, "Unnamed1");
    EXPECT_EQ(ReadFile(named), "x = 2\r\n");
    EXPECT_EQ(ReadFile(first), "a = 1\r\nx = 2\r\n");
    EXPECT_EQ(ReadFile(second), "b = 1\r\n");
}

}  // namespace
