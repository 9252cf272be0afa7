// Showing pages in the Information pane: help topics from the help folder beside the IDE, and
// HTML written by the commands into the tabs' template pages.
#pragma once

#include <QString>

#include <string>

class COutputWnd;

// The folder of the help pages and the two template pages.
QString HelpFolder();

// Shows help/<key>.html (key in code-page text) in the Help tab when that file exists.
void ShowHelpTopic(const std::string& key);

// Brings the tab to the front and shows the page at path there.
void NavigateAndWait(COutputWnd* pane, const QString& path, int tab);

// Shows html (code-page text) in the tab's template page: as the whole body on the Status tab,
// after the template's own body on the Help tab.
void WriteHtmlToPane(COutputWnd* pane, const std::string& html, int tab);

// Shows the preview of an asset file (code-page path) in the Help tab.
void AssetPreviewHtml(const std::string& path);
