// Between Qt's Unicode strings and the system's code-page text.
#include "ide/CodePageText.h"

#include "lib/CodePages.h"
#include "lib/EditorText.h"
#include "lib/OsNames.h"

#include <QFile>

std::string ToCodePageText(const QString& text) {
    return lib::WideToAnsi(text.toStdU16String());
}

QString FromCodePageText(const std::string& text) {
    return QString::fromStdU16String(lib::ToWideString(text));
}

QString UnusableFileNameReason(const QString& path) {
    const std::string reason = lib::UnusableNameReason(QFile::encodeName(path).toStdString());
    return reason.empty() ? QString() : QStringLiteral("Its name %1.").arg(QString::fromStdString(reason));
}

QString RefusedSaveNameMessage(const QString& path) {
    const QString reason = UnusableFileNameReason(path);
    if (reason.isEmpty()) return reason;
    return QStringLiteral("Cannot save %1:\n%2\nChoose a name without them; nothing was saved.").arg(path, reason);
}
