// The Windows dialog: the list of open editor windows, to bring one to the front, save or close
// the chosen ones.
#pragma once

#include <QDialog>

class QListWidget;
class QMdiArea;

class CWindowsDialog : public QDialog {
    Q_OBJECT
public:
    CWindowsDialog(QMdiArea* area, QWidget* parent);

private:
    void Fill();
    void Activate();
    void SaveChosen();
    void CloseChosen();

    QMdiArea* m_area;
    QListWidget* m_list;
};
