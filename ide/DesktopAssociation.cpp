// Associating ".bas" files and app links with the programs.
#include "ide/DesktopAssociation.h"

#include "ide/core/desktop/DesktopFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The desktop's cache tools are quick; a hung one must not hold up the IDE's start.
constexpr int CacheToolMilliseconds = 5000;

// Writes text to path unless the file already holds exactly it; true when it was written.
bool WriteIfDifferent(const QString& path, const std::string& text) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll().toStdString() == text) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
           file.commit();
}

void RunCacheTool(const QString& program, const QString& folder) {
    QProcess process;
    process.start(program, {folder});
    if (!process.waitForFinished(CacheToolMilliseconds)) process.kill();
    process.waitForFinished();
}

std::string ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

}  // namespace

void RegisterShellFileTypes(const QString& ideFolder) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dataHome.isEmpty() || configHome.isEmpty()) return;

    const QString applications = dataHome + "/applications";
    bool entryWritten = false;
    for (const ide::SDesktopEntry& entry : ide::DesktopEntries(ideFolder.toStdString()))
        entryWritten = WriteIfDifferent(applications + "/" + entry.fileName, entry.text) || entryWritten;
    if (entryWritten) RunCacheTool("update-desktop-database", applications);

    const QString mime = dataHome + "/mime";
    if (WriteIfDifferent(mime + "/packages/brambly.xml", ide::BasMimePackage()))
        RunCacheTool("update-mime-database", mime);

    const QString mimeapps = configHome + "/mimeapps.list";
    WriteIfDifferent(mimeapps, ide::WithDefaultApplications(ReadText(mimeapps)));
}
