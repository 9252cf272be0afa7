// The Information pane: a dock at the right of the main window with two tabs, Help (help pages
// and asset previews) and Status (the outcome of the latest command).
#pragma once

#include <QDockWidget>

class CHtmlCtrl;
class QTabWidget;

inline constexpr int HelpTab = 0;
inline constexpr int StatusTab = 1;

class COutputWnd : public QDockWidget {
    Q_OBJECT
public:
    explicit COutputWnd(QWidget* parent);
    // Shows the index help page; called once the main window is complete.
    void OnCreate();
    // Shows the pane, brings the tab to the front and returns its view: StatusTab gives the
    // Status tab, any other value the Help tab.
    CHtmlCtrl* SelectTab(int tab);
    void EnsureVisible();
    CHtmlCtrl* HelpView() const { return m_wndHelp; }
    CHtmlCtrl* StatusView() const { return m_wndStatus; }

private:
    QTabWidget* m_wndTabs;
    CHtmlCtrl* m_wndHelp;
    CHtmlCtrl* m_wndStatus;
};

// The main window's Information pane.
extern COutputWnd* InformationPane;
