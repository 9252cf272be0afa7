// Between Qt's Unicode strings and the system's code-page text.
#include "ide/CodePageText.h"

#include "lib/CodePages.h"
#include "lib/EditorText.h"
#include "lib/OsNames.h"

#include <QFile>

// Goes through UTF-16 in both directions, with the conversion itself left to lib.
std::string ToCodePageText(const QString& text) {
    return lib::WideToAnsi(text.toStdU16String());
}

QString FromCodePageText(const std::string& text) {
    return QString::fromStdU16String(lib::ToWideString(text));
}

// The lib check sees the path as QFile::encodeName encodes it and returns an empty reason for a
// usable path. Otherwise the reason is made a sentence: "its name has…" becomes "Its name has….".
QString UnusableFileNameReason(const QString& path) {
    QString reason = QString::fromStdString(lib::UnusablePathReason(QFile::encodeName(path).toStdString()));
    if (reason.isEmpty()) return reason;
    reason[0] = reason[0].toUpper();
    return reason + '.';
}

// Empty exactly when UnusableFileNameReason is empty; otherwise the path and its reason fill the
// refusal text.
QString RefusedSaveNameMessage(const QString& path) {
    const QString reason = UnusableFileNameReason(path);
    if (reason.isEmpty()) return reason;
    return QStringLiteral("Cannot save %1:\n%2\nNothing was saved: choose a name and folder without them.")
        .arg(path, reason);
}
