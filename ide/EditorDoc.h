// One open ".bas" source: its file, its title and the views that show it. The text itself lives
// in the views' shared Scintilla document. Files are read and written byte for byte; saving
// replaces the file atomically, so a failed save leaves the old file whole.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

class CEditorView;

class CEditorDoc : public QObject {
    Q_OBJECT
public:
    explicit CEditorDoc(const QString& title);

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

    void AddView(CEditorView* view);
    void RemoveView(CEditorView* view);
    const std::vector<CEditorView*>& Views() const { return m_views; }

Q_SIGNALS:
    // The title or the modified state changed.
    void TitleChanged();

private:
    bool OnSaveDocument(const QString& path);
    void SetReadOnly(bool readOnly);
    void SetPathName(const QString& path);

    QString m_pathName;  // empty for a document that was never saved
    QString m_title;
    bool m_readOnly = false;
    std::vector<CEditorView*> m_views;
};

// True until the first Save As of this run has gone through the program folder's dialog.
extern bool FirstSavePending;
