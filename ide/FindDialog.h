// Find and Replace in the current editor: one small dialog that stays open beside the editor,
// with the replace row shown for Replace. F3 finds the same text again.
#pragma once

#include <QDialog>

#include <functional>

class CEditorView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CFindDialog : public QDialog {
    Q_OBJECT
public:
    // activeView gives the current editor (null when none), where the buttons work.
    CFindDialog(QWidget* parent, std::function<CEditorView*()> activeView);
    // Shows the dialog for view, with the replace row when replace is set; the selected text
    // (on one line) becomes the text to find.
    void Open(CEditorView* view, bool replace);
    // Selects the next match after the selection, going round to the start; false when none.
    bool FindNext(CEditorView* view);

private:
    void Replace();
    void ReplaceAll();
    int SearchFlags() const;

    QLineEdit* m_findText;
    QLabel* m_replaceLabel;
    QLineEdit* m_replaceText;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QPushButton* m_replaceButton;
    QPushButton* m_replaceAllButton;
    CEditorView* m_view = nullptr;
    std::function<CEditorView*()> m_activeView;
};
