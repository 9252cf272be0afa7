// The Windows dialog.
#include "ide/WindowsDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Recovers the window that Fill stored in the item's UserRole data as a QObject pointer; the
// static_cast holds because Fill stores only QMdiSubWindow pointers there.
QMdiSubWindow* WindowOf(QListWidgetItem* item) {
    return static_cast<QMdiSubWindow*>(item->data(Qt::UserRole).value<QObject*>());
}

}  // namespace

CWindowsDialog::CWindowsDialog(QMdiArea* area, QMdiSubWindow* current, QWidget* parent)
    : QDialog(parent), m_area(area), m_current(current) {
    setWindowTitle(QStringLiteral("Windows"));
    auto* row = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    // Extended selection lets Save and Close act on several windows at once, while Activate uses
    // only the current item.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    row->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    auto* activate = new QPushButton(QStringLiteral("&Activate"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* save = new QPushButton(QStringLiteral("&Save"), this);
    auto* close = new QPushButton(QStringLiteral("&Close Window(s)"), this);
    for (QPushButton* button : {activate, ok, save, close}) buttons->addWidget(button);
    buttons->addStretch(1);
    row->addLayout(buttons);
    connect(activate, &QPushButton::clicked, this, &CWindowsDialog::Activate);
    // A double-click does the same as the Activate button: it records the window and closes the
    // dialog with accept.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CWindowsDialog::Activate);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(save, &QPushButton::clicked, this, &CWindowsDialog::SaveChosen);
    connect(close, &QPushButton::clicked, this, &CWindowsDialog::CloseChosen);
    // Fill runs last because it writes into m_list, which must exist by then.
    Fill();
}

void CWindowsDialog::Fill() {
    m_list->clear();
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        // The title's "[*]" placeholder becomes "*" for a modified window and is dropped
        // otherwise, so "a.bas[*]" lists as "a.bas*" or "a.bas".
        auto* item = new QListWidgetItem(window->windowTitle().replace("[*]", window->isWindowModified() ? "*" : ""));
        item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(window));
        m_list->addItem(item);
        // Preselecting the current window means Activate with no other choice picks it.
        if (window == m_current) m_list->setCurrentItem(item);
    }
}

void CWindowsDialog::Activate() {
    // With no current item, m_chosen is left as it is and the dialog still accepts.
    if (QListWidgetItem* item = m_list->currentItem()) m_chosen = WindowOf(item);
    accept();
}

void CWindowsDialog::SaveChosen() {
    QList<QMdiSubWindow*> chosen;
    for (QListWidgetItem* item : m_list->selectedItems()) chosen.push_back(WindowOf(item));
    Q_EMIT SaveWanted(chosen);
    // The list is refilled after the signal, so titles and modified marks are read again once its
    // receivers have run.
    Fill();
}

void CWindowsDialog::CloseChosen() {
    // Guarded pointers are gathered before any window closes, because a closed window can be
    // deleted; the check below skips one that is already gone.
    QList<QPointer<QMdiSubWindow>> chosen;
    for (QListWidgetItem* item : m_list->selectedItems()) chosen.push_back(WindowOf(item));
    for (const QPointer<QMdiSubWindow>& window : chosen) {
        if (window) window->close();
    }
    // Refilling drops closed windows from the list, while a window whose close was refused stays
    // listed.
    Fill();
}
