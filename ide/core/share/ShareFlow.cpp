// The Share command.
#include "ide/core/share/ShareFlow.h"

#include "compiler/Diagnostics.h"
#include "ide/core/build/CompileRoad.h"

namespace ide {

void CShareFlow::Share(const SUploadRoute& route) {
    if (m_job) return;
    if (!m_window.AskYesNo(kShareQuestionCaption, kShareQuestion)) return;
    std::optional<CBusyScope> compiling;
    const std::optional<basic::SCompiledProgram> compiled =
        CompileActiveProgram(m_window, basic::CompilerMode::Build, compiling);
    if (!compiled) return;
    m_busy.emplace(m_window, kUploadingText);
    m_window.ShowStatusPage(UploadingPageHtml());
    // The outcome comes back to the user-interface thread; a job that is given up posts nothing
    // that is seen.
    m_job = std::make_unique<CShareJob>(compiled->programText, route, [this](std::optional<SShareOutcome> outcome) {
        m_window.PostToUi([this, outcome = std::move(outcome)] { RunCommand(m_window, [&] { Ended(outcome); }); });
    });
}

void CShareFlow::Cancel() {
    if (!m_job || m_job->Cancelled()) return;
    m_job->Cancel();
    ShowMessage(m_window, UploadCancelledRecord());
}

void CShareFlow::Ended(const std::optional<SShareOutcome>& outcome) {
    const bool cancelled = m_job && m_job->Cancelled();
    m_job.reset();
    m_busy.reset();
    if (cancelled) return;
    if (!outcome) {
        // The share ran out of memory, as a command that fails by an exception.
        ShowMessage(m_window, basic::MakeStatusRecord(basic::Error, std::string(), "Error", {}));
        return;
    }
    m_window.ShowStatusPage(ShareOutcomePage(*outcome));
}

}  // namespace ide
