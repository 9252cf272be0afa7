// The questions the IDE asks its user: file dialogs, messages, save-before-closing, and opening
// web pages in the desktop's browser. The window code asks through this interface only, so the
// widget tests answer in place of a person.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

struct SFileDialogRequest {
    bool open = true;     // an open dialog, else a save dialog
    QString title;        // "Open", "Save As"
    QString folder;       // where it starts; empty: where the dialog chooses
    QString fileName;     // the name proposed
    QStringList filters;  // "Brambly Files (*.bas)", ...
    QString defaultSuffix;
};

enum class SaveAnswer { Save, Discard, Cancel };

class IPrompts {
public:
    virtual ~IPrompts() = default;
    // The full path chosen, or nothing when the dialog was cancelled.
    virtual std::optional<QString> AskFileName(QWidget* parent, const SFileDialogRequest& request) = 0;
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    virtual SaveAnswer AskSaveChanges(QWidget* parent, const QString& documentTitle) = 0;
    virtual void OpenInBrowser(const QString& address) = 0;
    // The text to look for in a page; nothing when cancelled.
    virtual std::optional<QString> AskFindText(QWidget* parent) = 0;
};

// The real dialogs and the desktop's URL opener.
class CDialogPrompts : public IPrompts {
public:
    std::optional<QString> AskFileName(QWidget* parent, const SFileDialogRequest& request) override;
    void ShowError(QWidget* parent, const QString& text) override;
    SaveAnswer AskSaveChanges(QWidget* parent, const QString& documentTitle) override;
    void OpenInBrowser(const QString& address) override;
    std::optional<QString> AskFindText(QWidget* parent) override;
};
