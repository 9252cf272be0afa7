// The Share command: after the user's yes, the program in the current editor is compiled as for
// Run and uploaded to the sharing server, and the Status tab shows the QR code of its app link and
// its web link, or why it could not be shared. The upload runs on a thread of its own: meanwhile
// the window stays usable, the status bar reads "Uploading...", the Status tab offers Cancel, and
// Share waits until the upload has ended.
#include "compiler/MessageHtml.h"
#include "ide/CommandGuard.h"
#include "ide/EditorApp.h"
#include "ide/InformationPane.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "ide/Prompts.h"
#include "ide/core/CompileRoad.h"
#include "ide/core/ShareJob.h"

namespace {

const QString QuestionCaption = QStringLiteral("Share Your Program");
const QString Question = QStringLiteral(
    "Please ensure your program is complete before sharing.\n\n"
    "Your code will be compiled and hosted for a few hours, providing you with a URL and QR code to run it in the "
    "Brambly Runtime.\n\n"
    "Ready to upload?");

}  // namespace

bool CMainFrame::ShareCommandAvailable() const {
    return !m_shareJob;
}

void CMainFrame::OnShare() {
    RunCommand(*this, [this] {
        if (m_shareJob) return;
        if (!TheApp->Prompts().AskYesNo(this, QuestionCaption, Question)) return;
        std::optional<CBusyScope> busy;
        const std::optional<ide::SCompiledProgram> compiled = CompileActiveProgram(basic::CompilerMode::Build, busy);
        if (!compiled) return;
        m_shareBusy = std::make_unique<CBusyScope>(QStringLiteral("Uploading..."));
        WriteHtmlToPane(InformationPane, ide::UploadingPageHtml(), StatusTab);
        // The outcome comes back to this thread; a job that is given up posts nothing that is seen.
        m_shareJob = std::make_unique<ide::CShareJob>(
            compiled->programText, m_shareRoute, [this](std::optional<ide::SShareOutcome> outcome) {
                QMetaObject::invokeMethod(
                    this, [this, outcome = std::move(outcome)] { OnShareEnded(outcome); }, Qt::QueuedConnection);
            });
        UpdateCommandStates();
    });
}

void CMainFrame::OnCancelShare() {
    RunCommand(*this, [this] {
        if (!m_shareJob || m_shareJob->Cancelled()) return;
        m_shareJob->Cancel();
        ShowMessage(ide::UploadCancelledRecord());
    });
}

void CMainFrame::OnShareEnded(const std::optional<ide::SShareOutcome>& outcome) {
    RunCommand(*this, [this, &outcome] {
        const bool cancelled = m_shareJob && m_shareJob->Cancelled();
        m_shareJob.reset();
        m_shareBusy.reset();
        UpdateCommandStates();
        if (cancelled) return;
        if (!outcome) {
            // The share ran out of memory, as a command that fails by an exception.
            ShowMessage(basic::MakeStatusRecord(basic::Error, std::string(), "Error", {}));
            return;
        }
        if (outcome->linksHtml.empty()) {
            ShowMessage(outcome->message);
            return;
        }
        // The message's page holds plain text; the QR code and the link follow it as markup.
        WriteHtmlToPane(InformationPane, basic::FormatStatusHtml(outcome->message) + outcome->linksHtml, StatusTab);
    });
}
