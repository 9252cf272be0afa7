// The Information pane.
#include "ide/OutputWnd.h"

#include "ide/CodePageText.h"
#include "ide/HtmlCtrl.h"
#include "ide/core/pages/AssetPreview.h"
#include "ide/core/pages/HelpPageFile.h"
#include "ide/core/pages/PageBody.h"

#include "lib/CodePages.h"

#include <QFile>
#include <QTabWidget>

namespace {

// What a tab shows when its template page is missing: the written text still reaches the user.
constexpr const char* FallbackTemplate = "<html><body></body></html>";

}  // namespace

// Help is added first and Status second, matching HelpTab = 0 and StatusTab = 1, though SelectTab
// picks a view by pointer rather than by tab index.
COutputWnd::COutputWnd(const QString& helpFolder, IPrompts& prompts, QWidget* parent)
    : QDockWidget(QStringLiteral("Information"), parent), m_helpFolder(helpFolder) {
    setObjectName("InformationPane");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_wndTabs = new QTabWidget(this);
    m_wndTabs->setTabPosition(QTabWidget::South);
    m_wndTabs->setDocumentMode(true);
    m_wndHelp = new CHtmlCtrl(helpFolder, prompts, m_wndTabs);
    m_wndStatus = new CHtmlCtrl(helpFolder, prompts, m_wndTabs);
    m_wndTabs->addTab(m_wndHelp, QStringLiteral("Help"));
    m_wndTabs->addTab(m_wndStatus, QStringLiteral("Status"));
    setWidget(m_wndTabs);
    // Links followed in either tab, the Status tab's included, open their topic in the Help tab.
    for (CHtmlCtrl* view : {m_wndHelp, m_wndStatus})
        connect(view, &CHtmlCtrl::HelpLinkFollowed, this, &COutputWnd::ShowHelpTopic);
}

void COutputWnd::OnCreate() {
    // When no index page is found in the help folder, the Help tab stays as it is.
    ShowHelpTopic("index");
}

CHtmlCtrl* COutputWnd::SelectTab(int tab) {
    // A hidden pane is shown before its tab is chosen, so every write or navigation through
    // SelectTab ends up visible.
    if (!isVisible()) EnsureVisible();
    // Any value but StatusTab, for example 0, 5 or -1, gives the Help view.
    CHtmlCtrl* view = tab == StatusTab ? m_wndStatus : m_wndHelp;
    m_wndTabs->setCurrentWidget(view);
    return view;
}

void COutputWnd::EnsureVisible() {
    show();
}

void COutputWnd::ShowHelpTopic(const std::string& key) {
    const std::string path = ide::FindHelpPage(ToCodePageText(m_helpFolder), key);
    // An empty path means no page exists for key; then neither the pane nor the current page
    // changes.
    if (!path.empty()) SelectTab(HelpTab)->Navigate(FromCodePageText(path));
}

void COutputWnd::WriteHtml(const std::string& html, int tab) {
    // Every tab value other than HelpTab takes empty.html, and HelpTab takes blank.html.
    const QString templatePath = m_helpFolder + (tab != HelpTab ? "/empty.html" : "/blank.html");
    QFile file(templatePath);
    // A template that cannot be opened is replaced by the bare page, so the written HTML is still
    // shown.
    const std::string page = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : FallbackTemplate;
    // The html arrives in the active code page and is turned into UTF-8 before it joins the page.
    const std::string body = lib::CodePageToUtf8(html, lib::ActiveCodePage());
    // Replace leaves only the latest write on the Status tab; Append keeps the Help template's own
    // body ahead of the written html.
    const ide::BodyWrite mode = tab != HelpTab ? ide::BodyWrite::Replace : ide::BodyWrite::Append;
    SelectTab(tab)->ShowPage(QByteArray::fromStdString(ide::WriteIntoBody(page, body, mode)), m_helpFolder);
}

void COutputWnd::ShowAssetPreview(const std::string& path) {
    // The preview is appended after blank.html's body in the Help tab.
    WriteHtml(ide::AssetPreviewHtml(path), HelpTab);
}
