// One open ".bas" source.
#include "ide/EditorDoc.h"

#include "compiler/Compiler.h"
#include "ide/CodePageText.h"
#include "ide/DocumentHost.h"
#include "ide/EditorView.h"
#include "ide/Prompts.h"
#include "ide/core/build/CompileRoad.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// The stamp of the file at the path now; none when there is no regular file there.
std::optional<lib::SFileVersion> DiskStamp(const QString& path) {
    struct stat info;
    if (stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return lib::FileVersionOf(info);
}

// Why a source file does not open: the system's reason when it cannot be opened or read, else the
// editor's own, which the compile road gives too.
QString OpenRefusal(lib::ReadOutcome outcome, int error) {
    if (outcome == lib::ReadOutcome::Missing || outcome == lib::ReadOutcome::Unreadable)
        return QString::fromLocal8Bit(strerror(error));
    return QString::fromStdString(ide::SourceFileRefusal(outcome));
}

// The bytes of the source file at path, as the editor takes one in on Open and on a reload: only a
// file whose name the compiler can be given, only a regular file (a pipe would hold the window
// waiting for a writer), and no more bytes than the compiler reads, counted by what is actually
// read, since a file can grow or claim a size it does not have. Nothing, and why, when the file is
// refused or cannot be read.
std::optional<QByteArray> ReadSourceFile(const QString& path, QString& why) {
    why = UnusableFileNameReason(path);
    if (!why.isEmpty()) return std::nullopt;
    std::string bytes;
    const lib::ReadOutcome outcome = lib::ReadWholeFileOutcome(ToCodePageText(path), bytes, basic::kMaxSourceFileSize);
    if (outcome != lib::ReadOutcome::Read) {
        why = OpenRefusal(outcome, errno);
        return std::nullopt;
    }
    return QByteArray::fromStdString(bytes);
}

// The line ends a file keeps as lines are added: those of its first line, CR LF or LF (a line of
// the system's ends at LF); none for a text of one line.
std::optional<long> LineEndModeOf(const QByteArray& bytes) {
    const qsizetype lineFeed = bytes.indexOf('\n');
    if (lineFeed < 0) return std::nullopt;
    return lineFeed > 0 && bytes[lineFeed - 1] == '\r' ? QsciScintillaBase::SC_EOL_CRLF : QsciScintillaBase::SC_EOL_LF;
}

// Writes every byte; a write that falls short (a full disk) is tried again, so that the
// failure comes back with the system's reason in the file's error text. False on failure.
bool WriteAll(QSaveFile& file, const std::string& bytes) {
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

CEditorDoc::CEditorDoc(const QString& title, IDocumentHost& host) : m_host(host), m_title(title) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) return;
        try {
            ReloadIfChangedOnDisk();
        } catch (...) {
            // No memory for the new text: the document stays as it was.
        }
    });
}

QString CEditorDoc::GetTitle() const {
    return m_readOnly ? m_title + QStringLiteral(" [read only]") : m_title;
}

bool CEditorDoc::IsModified() const {
    return !m_views.empty() && m_views.front()->Send(QsciScintillaBase::SCI_GETMODIFY);
}

bool CEditorDoc::OnOpenDocument(const QString& path) {
    // Taken before reading: a change made meanwhile then shows as one, and the file is read again.
    const std::optional<lib::SFileVersion> stamp = DiskStamp(path);
    QString why;
    const std::optional<QByteArray> bytes = ReadSourceFile(path, why);
    if (!bytes) {
        m_host.Prompts().ShowError(nullptr, QStringLiteral("Cannot open %1:\n%2").arg(path, why));
        return false;
    }
    m_diskStamp = stamp;
    ShowFileText(*bytes, false);
    SetReadOnly(!QFileInfo(path).isWritable());
    SetPathName(path);
    return true;
}

void CEditorDoc::ReloadIfChangedOnDisk() {
    // A document whose last window has closed waits only for its deletion.
    if (m_views.empty() || m_pathName.isEmpty() || !m_diskStamp || IsModified()) return;
    const std::optional<lib::SFileVersion> now = DiskStamp(m_pathName);
    // A file that is gone is left for Save to ask about.
    if (now == m_diskStamp || !QFileInfo::exists(m_pathName)) return;
    QString why;
    const std::optional<QByteArray> bytes = ReadSourceFile(m_pathName, why);
    if (!bytes) {
        // The document stays as it was, and keeps telling a save that the file has changed.
        Q_EMIT StatusNote(QStringLiteral("Cannot reload %1: %2").arg(m_pathName, why));
        return;
    }
    m_diskStamp = now;
    ShowFileText(*bytes, true);
    SetReadOnly(!QFileInfo(m_pathName).isWritable());
}

void CEditorDoc::ShowFileText(const QByteArray& bytes, bool keepPlace) {
    CEditorView* view = m_views.front();
    const long caret = view->Send(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long firstLine = view->Send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    view->Send(QsciScintillaBase::SCI_SETREADONLY, 0);
    view->SetText(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (const std::optional<long> lineEnds = LineEndModeOf(bytes))
        view->Send(QsciScintillaBase::SCI_SETEOLMODE, static_cast<unsigned long>(*lineEnds));
    view->Send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    view->Send(QsciScintillaBase::SCI_SETSAVEPOINT);
    view->Send(QsciScintillaBase::SCI_GOTOPOS, keepPlace ? static_cast<unsigned long>(caret) : 0);
    if (keepPlace) view->Send(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstLine));
    view->Send(QsciScintillaBase::SCI_SETREADONLY, m_readOnly ? 1 : 0);
}

void CEditorDoc::SetReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    for (CEditorView* view : m_views) view->Send(QsciScintillaBase::SCI_SETREADONLY, readOnly ? 1 : 0);
    Q_EMIT TitleChanged();
}

bool CEditorDoc::DoFileSave() {
    const QFileInfo file(m_pathName);
    if (m_pathName.isEmpty() || !file.exists() || !file.isWritable()) return DoSave(QString());
    return DoSave(m_pathName);
}

bool CEditorDoc::DoSave(const QString& path) {
    if (!path.isEmpty()) return OnSaveDocument(path);
    const std::optional<QString> chosen = m_host.AskSaveAsName(m_pathName.isEmpty() ? m_title : m_pathName);
    return chosen && OnSaveDocument(*chosen);
}

bool CEditorDoc::OnSaveDocument(const QString& path) {
    const QString refusal = RefusedSaveNameMessage(path);
    if (!refusal.isEmpty()) {
        m_host.Prompts().ShowError(nullptr, refusal);
        return false;
    }
    if (!ConfirmOverwrite(path)) return false;
    // What is saved (and so compiled, run, exported or shared) has the editor's end lines settled.
    for (CEditorView* view : m_views) view->SettleEndLines();
    const std::string bytes = m_views.front()->Text();
    QSaveFile file(path);
    // Unbuffered: a buffered file that meets a full disk fails only inside commit, which then
    // still puts the cut-short file in the old one's place.
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const bool saved = opened && WriteAll(file, bytes) && file.commit();
    if (!saved) {
        // Opening makes the new copy beside the file: what refuses it ("Permission denied") is the folder.
        const QString reason =
            opened ? file.errorString()
                   : QStringLiteral("%1 in the folder %2").arg(file.errorString(), QFileInfo(path).absolutePath());
        m_host.Prompts().ShowError(
            nullptr, QStringLiteral("Cannot save %1:\n%2\nThe file on disk was not changed.").arg(path, reason));
        return false;
    }
    m_views.front()->Send(QsciScintillaBase::SCI_SETSAVEPOINT);
    m_diskStamp = DiskStamp(path);
    SetReadOnly(!QFileInfo(path).isWritable());
    SetPathName(path);
    return true;
}

bool CEditorDoc::ConfirmOverwrite(const QString& path) {
    if (!m_diskStamp || QFileInfo(path).absoluteFilePath() != m_pathName) return true;
    const std::optional<lib::SFileVersion> now = DiskStamp(m_pathName);
    if (!now || *now == *m_diskStamp) return true;
    return m_host.Prompts().AskYesNo(
        nullptr, QStringLiteral("Brambly"),
        QStringLiteral("%1 was changed by another program since it was opened. Overwrite it?").arg(m_pathName));
}

bool CEditorDoc::SaveModified() {
    if (!IsModified()) return true;
    switch (m_host.Prompts().AskSaveChanges(nullptr, m_title)) {
        case SaveAnswer::Save:
            return DoFileSave();
        case SaveAnswer::Discard:
            return true;
        case SaveAnswer::Cancel:
            break;
    }
    return false;
}

void CEditorDoc::SetPathName(const QString& path) {
    m_pathName = QFileInfo(path).absoluteFilePath();
    m_title = QFileInfo(path).fileName();
    for (CEditorView* view : m_views) view->SetDocumentPath(m_pathName);
    m_host.AddToRecentFileList(m_pathName);
    Q_EMIT TitleChanged();
}

void CEditorDoc::AddView(CEditorView* view) {
    if (!m_views.empty()) {
        // A further window on the same document shares its text.
        view->Send(QsciScintillaBase::SCI_SETDOCPOINTER, 0,
                   m_views.front()->Send(QsciScintillaBase::SCI_GETDOCPOINTER));
    }
    m_views.push_back(view);
    view->SetDocumentPath(m_pathName);
    connect(view, &QObject::destroyed, this, [this, view] { RemoveView(view); });
    connect(view, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, &CEditorDoc::TitleChanged);
    connect(view, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, &CEditorDoc::TitleChanged);
    // Typing into a read-only file is ignored; the status bar says why.
    connect(view, &QsciScintillaBase::SCN_MODIFYATTEMPTRO, this, [this] {
        Q_EMIT StatusNote(QStringLiteral("%1 is read only: use Save As to change a copy of it.").arg(m_title));
    });
}

void CEditorDoc::RemoveView(CEditorView* view) {
    std::erase(m_views, view);
    if (m_views.empty()) deleteLater();
}
