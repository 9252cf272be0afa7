// The IDE's settings.
#include "ide/Settings.h"

#include "ide/Looks.h"
#include "ide/core/desktop/RecentFiles.h"

#include <QSettings>

namespace {

QSettings IdeSettings() {
    // Each call opens a fresh QSettings on the same INI file, and each object's writes are saved
    // by the time it is destroyed.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Brambly", "Editor");
}

}  // namespace

unsigned ReadApplicationLook() {
    // A missing key gives DefaultLook; a stored value that is not a number gives 0.
    return IdeSettings().value("Workspace/ApplicationLook", DefaultLook).toUInt();
}

void WriteApplicationLook(unsigned look) {
    IdeSettings().setValue("Workspace/ApplicationLook", look);
}

QStringList ReadRecentFiles() {
    QSettings settings = IdeSettings();
    QStringList files;
    // Keys run from File1 to File<MaxRecentFiles>, and missing or empty entries are skipped: with
    // only File1 and File3 set, two names come back.
    for (size_t i = 1; i <= ide::MaxRecentFiles; ++i) {
        const QString file = settings.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        if (!file.isEmpty()) files.push_back(file);
    }
    return files;
}

void WriteRecentFiles(const QStringList& files) {
    QSettings settings = IdeSettings();
    // Clearing the group first removes leftovers: five stored and two written leaves no File3 to
    // File5.
    settings.remove("Recent File List");
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Numbering starts at File1; entries past MaxRecentFiles are written, but ReadRecentFiles
        // reads no further than that.
        settings.setValue(QStringLiteral("Recent File List/File%1").arg(i + 1), files[i]);
    }
}
