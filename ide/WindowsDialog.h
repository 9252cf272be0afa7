// The Windows dialog: the list of open editor windows, to bring one to the front, save or close
// the chosen ones. Saving is the main window's: the dialog asks for it by a signal.
#pragma once

#include <QDialog>
#include <QPointer>

class QListWidget;
class QMdiArea;
class QMdiSubWindow;

class CWindowsDialog : public QDialog {
    Q_OBJECT
public:
    // Lists the area's windows, current selected.
    CWindowsDialog(QMdiArea* area, QMdiSubWindow* current, QWidget* parent);
    // The window to bring to the front (Activate); null when none was chosen or it has closed.
    QMdiSubWindow* Chosen() const { return m_chosen; }

Q_SIGNALS:
    // Save pressed: the documents of these windows are to be saved.
    void SaveWanted(const QList<QMdiSubWindow*>& windows);

private:
    void Fill();
    void Activate();
    void SaveChosen();
    void CloseChosen();

    QMdiArea* m_area;
    QPointer<QMdiSubWindow> m_current;
    QPointer<QMdiSubWindow> m_chosen;
    QListWidget* m_list;
};
