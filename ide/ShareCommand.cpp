// The Share command: after the user's yes, the program in the current editor is compiled as for
// Run and uploaded to the sharing server, and the Status tab shows the QR code of its app link and
// its web link, or why it could not be shared. The upload blocks the window until the server has
// answered or a time-out has passed; the busy text stays in the status bar meanwhile.
#include "compiler/MessageHtml.h"
#include "ide/EditorApp.h"
#include "ide/InformationPane.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "ide/Prompts.h"
#include "ide/core/CommandRoad.h"
#include "ide/core/ShareOutcome.h"

namespace {

const QString QuestionCaption = QStringLiteral("Share Your Program");
const QString Question = QStringLiteral(
    "Please ensure your program is complete before sharing.\n\n"
    "Your code will be compiled and hosted for a few hours, providing you with a URL and QR code to run it in the "
    "Brambly Runtime.\n\n"
    "Ready to upload?");

}  // namespace

void CMainFrame::OnShare() {
    ide::RunCommand(*this, [this] {
        if (!TheApp->Prompts().AskYesNo(this, QuestionCaption, Question)) return;
        std::optional<ide::CBusyScope> busy;
        const std::optional<ide::SCompiledProgram> compiled =
            ide::CompileActiveProgram(*this, basic::CompilerMode::Build, busy);
        if (!compiled) return;
        const ide::SShareOutcome outcome = ide::ShareCompiledProgram(compiled->programText, m_shareRoute);
        if (outcome.linksHtml.empty()) {
            ide::ShowMessage(*this, outcome.message);
            return;
        }
        // The message's page holds plain text; the QR code and the link follow it as markup.
        WriteHtmlToPane(InformationPane, basic::FormatStatusHtml(outcome.message) + outcome.linksHtml, StatusTab);
    });
}
