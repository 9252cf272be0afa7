// The Information pane: a dock at the right of the main window with two tabs, Help (help pages
// and asset previews) and Status (the outcome of the latest command). It shows help topics from
// the help folder beside the IDE, and HTML written by the commands into the tabs' template pages.
#pragma once

#include <QDockWidget>

#include <string>

class CHtmlCtrl;
class IPrompts;
class QTabWidget;

inline constexpr int HelpTab = 0;
inline constexpr int StatusTab = 1;

class COutputWnd : public QDockWidget {
    Q_OBJECT
public:
    // helpFolder holds the help pages and the two template pages; the tabs' links to web pages
    // and their search go through prompts.
    COutputWnd(const QString& helpFolder, IPrompts& prompts, QWidget* parent);
    // Shows the index help page; called once the main window is complete.
    void OnCreate();
    // Shows the pane, brings the tab to the front and returns its view: StatusTab gives the
    // Status tab, any other value the Help tab.
    CHtmlCtrl* SelectTab(int tab);
    void EnsureVisible();
    CHtmlCtrl* HelpView() const { return m_wndHelp; }
    CHtmlCtrl* StatusView() const { return m_wndStatus; }

    // Shows help/<key>.html (key in code-page text) in the Help tab when that file exists.
    void ShowHelpTopic(const std::string& key);
    // Shows html (code-page text) in the tab's template page: as the whole body on the Status
    // tab, after the template's own body on the Help tab.
    void WriteHtml(const std::string& html, int tab);
    // Shows the preview of an asset file (code-page path) in the Help tab.
    void ShowAssetPreview(const std::string& path);

private:
    QString m_helpFolder;
    QTabWidget* m_wndTabs;
    CHtmlCtrl* m_wndHelp;
    CHtmlCtrl* m_wndStatus;
};
