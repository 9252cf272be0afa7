// The tabbed window of one editor view.
#include "ide/ChildFrame.h"

#include "ide/EditorDoc.h"
#include "ide/EditorView.h"

#include <QCloseEvent>

// Deleted by Qt once closed. The new view is registered with the document before its initial
// update, so the document's view count includes this window, and the title follows the document's
// TitleChanged signal from then on.
CChildFrame::CChildFrame(CEditorDoc* document) {
    setAttribute(Qt::WA_DeleteOnClose);
    m_view = new CEditorView(document, this);
    setWidget(m_view);
    document->AddView(m_view);
    m_view->OnInitialUpdate();
    connect(document, &CEditorDoc::TitleChanged, this, &CChildFrame::UpdateTitle);
    UpdateTitle();
}

void CChildFrame::UpdateTitle() {
    CEditorDoc* document = m_view->GetDocument();
    // "[*]" is where Qt shows the modified mark that setWindowModified switches on and off.
    setWindowTitle(document->GetTitle() + "[*]");
    setWindowModified(document->IsModified());
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    CEditorDoc* document = m_view->GetDocument();
    // Only the document's last window asks about saving. When SaveModified returns false the close
    // is ignored and the window stays open; closing one of several views never prompts.
    if (document->Views().size() == 1 && !document->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
