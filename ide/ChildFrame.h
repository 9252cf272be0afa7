// The tabbed window of one editor view in the main window's document area. Closing the last
// window of a modified document asks whether to save it first.
#pragma once

#include <QMdiSubWindow>

class CEditorDoc;
class CEditorView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // A new window with a new view on document.
    explicit CChildFrame(CEditorDoc* document);
    CEditorView* GetActiveView() const { return m_view; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateTitle();

    CEditorView* m_view;
};
