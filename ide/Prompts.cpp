// The real dialogs and the desktop's URL opener.
#include "ide/Prompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

std::optional<QString> CDialogPrompts::AskFileName(QWidget* parent, const SFileDialogRequest& request) {
    QFileDialog dialog(parent, request.title, request.folder);
    // An open dialog accepts only a file that exists; a save dialog accepts any name.
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // The suffix is added when the user types a name without one.
    dialog.setDefaultSuffix(request.defaultSuffix);
    // With an empty fileName no name is proposed.
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // A cancelled dialog, or one accepted with nothing selected, gives nothing; otherwise the
    // first selected path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

void CDialogPrompts::ShowError(QWidget* parent, const QString& text) {
    // Every error uses the same caption and the warning icon.
    QMessageBox::warning(parent, QStringLiteral("Brambly"), text);
}

SaveAnswer CDialogPrompts::AskSaveChanges(QWidget* parent, const QString& documentTitle) {
    // Yes is the default button, so pressing Enter saves.
    const auto answer = QMessageBox::question(
        parent, QStringLiteral("Brambly"), QStringLiteral("Save changes to %1?").arg(documentTitle),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) return SaveAnswer::Save;
    if (answer == QMessageBox::No) return SaveAnswer::Discard;
    // Every answer that is neither Yes nor No maps to Cancel, including closing the box.
    return SaveAnswer::Cancel;
}

void CDialogPrompts::OpenInBrowser(const QString& address) {
    // The address is handed to the desktop as a URL, and the desktop picks the program that opens
    // it.
    QDesktopServices::openUrl(QUrl(address));
}

std::optional<QString> CDialogPrompts::AskFindText(QWidget* parent) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, QStringLiteral("Find"), QStringLiteral("Find what:"),
                                               QLineEdit::Normal, QString(), &ok);
    // Empty text counts as cancelling, so callers never receive an empty search.
    if (!ok || text.isEmpty()) return std::nullopt;
    return text;
}
