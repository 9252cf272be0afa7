// The main window's commands that the window-free core runs (Compile, Run, Export, Debug and the
// debugging commands, Share and its Cancel), and the window those flows talk to: saving before a compile, the
// Status tab, the status pane, the prompts, the program launcher, the breakpoints and the ribbon
// during a debugging run.
#include "ide/MainFrame.h"

#include "ide/CodePageText.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/OutputWnd.h"
#include "ide/Prompts.h"
#include "ide/Ribbon.h"
#include "ide/core/build/CompileFlow.h"
#include "ide/core/build/ExportFlow.h"
#include "ide/core/build/RunFlow.h"
#include "ide/core/commands/CommandRoad.h"

#include <QFileInfo>
#include <QLabel>
#include <QMetaObject>
#include <QTimer>

// Each handler hands its work to ide::RunCommand with this window. Compile, Run and Export call
// free functions of the core, while the debugging commands go to the window's one m_debugFlow, so
// Break, Stop and the steps act on the run that Debug started.
void CMainFrame::OnCompile() {
    ide::RunCommand(*this, [this] { ide::Compile(*this); });
}

void CMainFrame::OnRun() {
    ide::RunCommand(*this, [this] { ide::Run(*this); });
}

void CMainFrame::OnGenerateExe() {
    ide::RunCommand(*this, [this] { ide::Export(*this); });
}

void CMainFrame::OnDebug() {
    ide::RunCommand(*this, [this] { m_debugFlow.Debug(); });
}

void CMainFrame::OnBreak() {
    ide::RunCommand(*this, [this] { m_debugFlow.Break(); });
}

void CMainFrame::OnStop() {
    ide::RunCommand(*this, [this] { m_debugFlow.Stop(); });
}

void CMainFrame::OnContinue() {
    ide::RunCommand(*this, [this] { m_debugFlow.Continue(); });
}

void CMainFrame::OnStepInto() {
    ide::RunCommand(*this, [this] { m_debugFlow.StepInto(); });
}

void CMainFrame::OnStepOver() {
    ide::RunCommand(*this, [this] { m_debugFlow.StepOver(); });
}

void CMainFrame::OnStepOut() {
    ide::RunCommand(*this, [this] { m_debugFlow.StepOut(); });
}

void CMainFrame::OnShare() {
    // The route is the reference taken by the constructor, so Share uploads wherever the creator
    // pointed it.
    ide::RunCommand(*this, [this] { m_shareFlow.Share(m_shareRoute); });
}

void CMainFrame::OnCancelShare() {
    ide::RunCommand(*this, [this] { m_shareFlow.Cancel(); });
}

// Returns nothing, and so stops the compile, when no editor is current or saving the current
// document fails.
std::optional<std::string> CMainFrame::SaveForCompile() {
    CEditorView* view = ActiveView();
    if (!view) return std::nullopt;
    CEditorDoc* active = view->GetDocument();
    if (!active->DoFileSave()) return std::nullopt;
    // The other modified documents are saved only when their path names an existing file, so
    // untitled documents get no save dialog here. The result of these saves does not change what
    // is returned.
    for (CEditorView* other : OpenEditorViews) {
        CEditorDoc* document = other->GetDocument();
        if (document != active && document->IsModified() && QFileInfo(document->GetPathName()).isFile())
            document->DoFileSave();
    }
    return ToCodePageText(active->GetPathName());
}

std::string CMainFrame::RuntimePath() const {
    // For an IDE folder "/opt/ide" this gives "/opt/ide/vumo", in the core's code-page text.
    return ToCodePageText(m_ideFolder) + "/vumo";
}

void CMainFrame::ShowStatusPage(const std::string& html) {
    m_informationPane->WriteHtml(html, StatusTab);
}

void CMainFrame::BeginBusy(const std::string& text) {
    // BusyCount counts nested busy commands. After two BeginBusy calls, the first EndBusy takes
    // the count from 2 to 1 and keeps the text; only the step from 1 to 0 clears it.
    ++BusyCount;
    SetStatusText(text);
}

void CMainFrame::SetStatusText(const std::string& text) {
    SetStatusText(FromCodePageText(text));
}

void CMainFrame::SetStatusText(const QString& text) {
    m_statusPane->setText(text);
    m_statusPane->repaint();
}

void CMainFrame::EndBusy() {
    if (--BusyCount == 0) SetStatusText(std::string());
}

std::optional<std::string> CMainFrame::AskSaveFileName(const ide::SSaveDialog& request) {
    SFileDialogRequest dialog;
    dialog.open = false;
    dialog.title = FromCodePageText(request.title);
    dialog.folder = FromCodePageText(request.folder);
    dialog.fileName = FromCodePageText(request.fileName);
    for (const std::string& filter : request.filters) dialog.filters.append(FromCodePageText(filter));
    // The core's strings are converted to QString for the prompt and the chosen name back to
    // code-page text.
    const std::optional<QString> chosen = m_prompts.AskFileName(this, dialog);
    if (!chosen) return std::nullopt;
    const QString refusal = RefusedSaveNameMessage(*chosen);
    // A refused name shows its message and then returns nothing, so the flow treats it like a
    // cancelled dialog.
    if (!refusal.isEmpty()) {
        m_prompts.ShowError(this, refusal);
        return std::nullopt;
    }
    return ToCodePageText(*chosen);
}

bool CMainFrame::AskYesNo(const std::string& caption, const std::string& text) {
    return m_prompts.AskYesNo(this, FromCodePageText(caption), FromCodePageText(text));
}

bool CMainFrame::Start(const std::string& program, const std::vector<std::string>& arguments) {
    return m_launcher.Start(program, arguments);
}

bool CMainFrame::StartRun(const std::string& runtime, const std::string& programFile) {
    return m_launcher.StartRun(runtime, programFile);
}

bool CMainFrame::PostToUi(std::function<void()> task) {
    // Queued, so the task runs later from this window's event loop, on the thread the window lives
    // in. The result is whether the call could be queued.
    return QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

// One timer serves all repeats. disconnect() drops the previous task, so a new Repeat replaces the
// old one rather than running beside it. The task stops the timer by returning false.
void CMainFrame::Repeat(std::chrono::milliseconds interval, std::function<bool()> task) {
    if (!m_repeatTimer) m_repeatTimer = new QTimer(this);
    m_repeatTimer->disconnect();
    m_repeatTimer->setInterval(interval);
    connect(m_repeatTimer, &QTimer::timeout, this, [this, task = std::move(task)] {
        if (!task()) m_repeatTimer->stop();
    });
    m_repeatTimer->start();
}

std::vector<ide::SDocumentBreakpoints> CMainFrame::Breakpoints() const {
    constexpr long kBreakpointMask = 1L << MARKER_BREAKPOINT;
    std::vector<ide::SDocumentBreakpoints> documents;
    for (CEditorView* view : OpenEditorViews) {
        // Every open view gets an entry, even with no breakpoints. Two windows on one document
        // give two entries for the same path.
        ide::SDocumentBreakpoints document{ToCodePageText(view->GetDocument()->GetPathName()), {}};
        for (long line = view->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, kBreakpointMask); line >= 0;
             line = view->Send(QsciScintillaBase::SCI_MARKERNEXT, line + 1, kBreakpointMask))
            document.lines.push_back(static_cast<std::uint64_t>(line) + 1);
        documents.push_back(std::move(document));
    }
    return documents;
}

void CMainFrame::BringToFront() {
    raise();
    activateWindow();
}

void CMainFrame::ShowDebugPhase(ide::DebugPhase phase) {
    // Started raises the edit hint flag, Connected shows the Debug category, and Ended clears the
    // flag, returns to Home and selects the Information pane's Help tab.
    switch (phase) {
        case ide::DebugPhase::Started:
            EditDebugHintPending = true;
            break;
        case ide::DebugPhase::Connected:
            m_ribbon->SetActiveCategory(m_debugCategory);
            break;
        case ide::DebugPhase::Ended:
            EditDebugHintPending = false;
            m_ribbon->SetActiveCategory(m_homeCategory);
            m_informationPane->SelectTab(HelpTab);
            break;
    }
}
