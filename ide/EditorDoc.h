// One open ".bas" source: its file, its title and the views that show it. The text itself lives
// in the views' shared Scintilla document. Files are read and written byte for byte, and lines
// added to an opened file take its own line ends (a new file's are LF); saving replaces the file
// atomically, so a failed save leaves the old file whole. The document remembers its file's size
// and time of last writing, so that it notices another program's changes: Save asks before it
// overwrites them, and an unmodified document takes them in when the IDE becomes the active
// application again. It asks its host for what lies outside it (prompts, the Save As name, the
// recent-file list) and tells its views the file's path.
#pragma once

#include <QObject>
#include <QString>

#include "lib/WholeFile.h"

#include <optional>
#include <vector>

class CEditorView;
class IDocumentHost;

class CEditorDoc : public QObject {
    Q_OBJECT
public:
    CEditorDoc(const QString& title, IDocumentHost& host);

    QString GetPathName() const { return m_pathName; }
    // The file's name, with " [read only]" when the editor cannot change the file.
    QString GetTitle() const;
    bool IsModified() const;

    // Loads the file into the document's views; false (after saying so) when it cannot be read.
    bool OnOpenDocument(const QString& path);
    // File Save: saves to the document's file, asking for a name first when it has none or
    // the file is read-only or gone. False when nothing was saved.
    bool DoFileSave();
    // Saves under path, or asks for a name first when path is empty. False when nothing was saved.
    bool DoSave(const QString& path);
    // Before the document closes: asks whether to save a modified document. False: keep it open.
    bool SaveModified();

    // Takes in the file's new text when another program has changed it since it was loaded or
    // saved and the document is unmodified; a modified document is left for Save to ask. A file
    // that Open would refuse (not a regular file, too large) is not taken in: the document stays
    // as it is and the status bar says why.
    void ReloadIfChangedOnDisk();

    // A view that shows the document from now on, until it is destroyed.
    void AddView(CEditorView* view);
    const std::vector<CEditorView*>& Views() const { return m_views; }

Q_SIGNALS:
    // The title or the modified state changed.
    void TitleChanged();
    // A note for the status bar: typing into a read-only file is ignored, and why.
    void StatusNote(const QString& text);

private:
    bool OnSaveDocument(const QString& path);
    // Asks before a save onto the document's own file that another program has changed since
    // it was loaded or saved; true when the save may go ahead.
    bool ConfirmOverwrite(const QString& path);
    // Puts the file's bytes into the views as a load does; keepPlace keeps the caret and the
    // scrolling where they were (a reload).
    void ShowFileText(const QByteArray& bytes, bool keepPlace);
    void SetReadOnly(bool readOnly);
    void SetPathName(const QString& path);
    void RemoveView(CEditorView* view);

    IDocumentHost& m_host;
    QString m_pathName;  // empty for a document that was never saved
    QString m_title;
    bool m_readOnly = false;
    std::optional<lib::SFileVersion> m_diskStamp;  // the file as last loaded or saved
    std::vector<CEditorView*> m_views;
};
