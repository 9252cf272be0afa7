// One open ".bas" source.
#include "ide/EditorDoc.h"

#include "ide/EditorApp.h"
#include "ide/EditorView.h"
#include "ide/Prompts.h"

#include "compiler/Compiler.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool FirstSavePending = true;

CEditorDoc::CEditorDoc(const QString& title) : m_title(title) {}

bool CEditorDoc::IsModified() const {
    return !m_views.empty() && m_views.front()->Send(QsciScintillaBase::SCI_GETMODIFY);
}

// Only a regular file of at most the compiler's size is opened: a pipe would hold the open for
// ever and a device like /dev/zero would never end.
bool CEditorDoc::OnOpenDocument(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || info.size() > static_cast<qint64>(basic::kMaxSourceFileSize))) {
        const QString reason =
            info.isFile()
                ? QStringLiteral("The file is larger than %1 MiB.").arg(basic::kMaxSourceFileSize / (1024 * 1024))
                : QStringLiteral("It is not a regular file.");
        TheApp->Prompts().ShowError(nullptr, QStringLiteral("Cannot open %1:\n%2").arg(path, reason));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TheApp->Prompts().ShowError(nullptr, QStringLiteral("Cannot open %1:\n%2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        TheApp->Prompts().ShowError(nullptr, QStringLiteral("Cannot read %1:\n%2").arg(path, file.errorString()));
        return false;
    }
    CEditorView* view = m_views.front();
    view->Send(QsciScintillaBase::SCI_SETREADONLY, 0);
    view->SetText(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    view->Send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    view->Send(QsciScintillaBase::SCI_SETSAVEPOINT);
    view->Send(QsciScintillaBase::SCI_GOTOPOS, 0);
    view->Send(QsciScintillaBase::SCI_SETREADONLY, QFileInfo(path).isWritable() ? 0 : 1);
    SetPathName(path);
    return true;
}

bool CEditorDoc::DoFileSave() {
    const QFileInfo file(m_pathName);
    if (m_pathName.isEmpty() || !file.exists() || !file.isWritable()) return DoSave(QString());
    return DoSave(m_pathName);
}

bool CEditorDoc::DoSave(const QString& path) {
    if (!path.isEmpty()) return OnSaveDocument(path);
    QString name = m_pathName.isEmpty() ? m_title : m_pathName;
    if (FirstSavePending) {
        if (!TheApp->PromptBasFileName(name, false)) return false;
        FirstSavePending = false;
        return OnSaveDocument(name);
    }
    const std::optional<QString> chosen = TheApp->StandardFileDialog(false, name);
    return chosen && OnSaveDocument(*chosen);
}

bool CEditorDoc::OnSaveDocument(const QString& path) {
    const std::string bytes = m_views.front()->Text();
    QSaveFile file(path);
    const bool saved =
        file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit();
    if (!saved) {
        TheApp->Prompts().ShowError(
            nullptr,
            QStringLiteral("Cannot save %1:\n%2\nThe file on disk was not changed.").arg(path, file.errorString()));
        return false;
    }
    m_views.front()->Send(QsciScintillaBase::SCI_SETSAVEPOINT);
    SetPathName(path);
    return true;
}

bool CEditorDoc::SaveModified() {
    if (!IsModified()) return true;
    switch (TheApp->Prompts().AskSaveChanges(nullptr, m_title)) {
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
    TheApp->AddToRecentFileList(m_pathName);
    Q_EMIT TitleChanged();
}

void CEditorDoc::AddView(CEditorView* view) {
    if (!m_views.empty()) {
        // A further window on the same document shares its text.
        view->Send(QsciScintillaBase::SCI_SETDOCPOINTER, 0,
                   m_views.front()->Send(QsciScintillaBase::SCI_GETDOCPOINTER));
    }
    m_views.push_back(view);
    connect(view, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, &CEditorDoc::TitleChanged);
    connect(view, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, &CEditorDoc::TitleChanged);
}

void CEditorDoc::RemoveView(CEditorView* view) {
    std::erase(m_views, view);
    if (m_views.empty()) deleteLater();
}
