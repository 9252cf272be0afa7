// Showing pages in the Information pane.
#include "ide/InformationPane.h"

#include "ide/CodePageText.h"
#include "ide/EditorApp.h"
#include "ide/HtmlCtrl.h"
#include "ide/OutputWnd.h"
#include "ide/core/pages/AssetPreview.h"
#include "ide/core/pages/HelpPageFile.h"
#include "ide/core/pages/PageBody.h"

#include "lib/CodePages.h"

#include <QFile>
#include <QFileInfo>

namespace {

// What a tab shows when its template page is missing: the written text still reaches the user.
constexpr const char* FallbackTemplate = "<html><body></body></html>";

}  // namespace

// The path is built the same way as the one the main window passes to the pane.
QString HelpFolder() {
    return TheApp->IdeFolder() + "/help";
}

// An empty path from FindHelpPage means no page for that key, and nothing changes in the pane.
void ShowHelpTopic(const std::string& key) {
    const std::string path = ide::FindHelpPage(ToCodePageText(HelpFolder()), key);
    if (!path.empty()) NavigateAndWait(InformationPane, FromCodePageText(path), HelpTab);
}

void NavigateAndWait(COutputWnd* pane, const QString& path, int tab) {
    pane->SelectTab(tab)->Navigate(path);
}

// The Status tab uses empty.html and has its body replaced. The Help tab uses blank.html and has
// the text appended. An unreadable template falls back to a bare page, so the written text still
// shows. The text goes from code page to UTF-8, because ShowPage takes UTF-8.
void WriteHtmlToPane(COutputWnd* pane, const std::string& html, int tab) {
    const QString templatePath = HelpFolder() + (tab != HelpTab ? "/empty.html" : "/blank.html");
    QFile file(templatePath);
    const std::string page = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : FallbackTemplate;
    const std::string body = lib::CodePageToUtf8(html, lib::ActiveCodePage());
    const ide::BodyWrite mode = tab != HelpTab ? ide::BodyWrite::Replace : ide::BodyWrite::Append;
    pane->SelectTab(tab)->ShowPage(QByteArray::fromStdString(ide::WriteIntoBody(page, body, mode)), HelpFolder());
}

// The preview goes into the Help tab, after blank.html's own body.
void AssetPreviewHtml(const std::string& path) {
    WriteHtmlToPane(InformationPane, ide::AssetPreviewHtml(path), HelpTab);
}
