// The debugging commands and what the window shows of a debugging run.
#include "ide/core/debug/DebugFlow.h"

#include "compiler/MessageHtml.h"
#include "compiler/PimCompiler.h"
#include "ide/core/build/ProgramStart.h"
#include "ide/core/build/RunProgramFile.h"
#include "ide/core/commands/CommandRoad.h"
#include "ide/core/debug/BreakReport.h"
#include "ide/core/debug/BreakpointList.h"
#include "ide/core/debug/DebugStatus.h"
#include "lib/DebugMessages.h"

namespace ide {

namespace {

// How often a running debugged program is looked at to learn whether it has ended.
constexpr std::chrono::milliseconds kEndWatchInterval{250};

// The break page, with the variable lines coloured as the editor colours the language.
std::string BreakPage(const SBreakState& state) {
    const pimlib::CPimCompiler colouring;
    return BuildBreakReport(state, basic::FormatLocationHtml(state.location),
                            [&colouring](const std::string& line) { return colouring.SourceToHtml(line); });
}

// Counts a Debug command as a run being started for as long as it runs.
class CStartingScope {
public:
    explicit CStartingScope(CDebugger& debugger) : m_debugger(debugger) { ++m_debugger.starting; }
    ~CStartingScope() { --m_debugger.starting; }
    CStartingScope(const CStartingScope&) = delete;
    CStartingScope& operator=(const CStartingScope&) = delete;

private:
    CDebugger& m_debugger;
};

}  // namespace

CDebugFlow::CDebugFlow(ICommandWindow& window) : m_window(window) {}

CDebugFlow::~CDebugFlow() {
    // A runtime still running is killed with the debugger right after.
    RemoveRunProgramFile(m_programFile);
}

void CDebugFlow::Debug() {
    if (m_debugger.IsProgramRunning()) return;
    CStartingScope starting(m_debugger);
    std::optional<CBusyScope> busy;
    const std::optional<basic::SCompiledProgram> compiled =
        CompileActiveProgram(m_window, basic::CompilerMode::Debug, busy);
    if (!compiled) return;
    m_window.SetStatusText(kStartingDebuggerText);
    const SRunProgramFile file = WriteRunProgramFile(compiled->programText);
    if (file.path.empty()) {
        ShowMessage(m_window, CannotWriteProgramFileRecord(file.problem));
        return;
    }
    if (!m_debugger.StartDebugSession(m_window.RuntimePath(), file.path)) {
        RemoveRunProgramFile(file.path);
        ShowMessage(m_window, CannotStartVumoRecord());
        return;
    }
    m_programFile = file.path;
    m_window.ShowDebugPhase(DebugPhase::Started);
    ShowMessage(m_window, DebuggingMessage(kProgramRunningText));
    m_window.Repeat(kEndWatchInterval, [this] {
        try {
            return m_debugger.IsProgramRunning();
        } catch (...) {
            return true;  // the end is shown at the next look
        }
    });
}

void CDebugFlow::Break() {
    ShowMessage(m_window, DebuggingMessage(kBreakRequestedText));
    m_debugger.RequestBreak();
}

void CDebugFlow::Stop() {
    m_debugger.StopProgram();
    m_window.UpdateCommandStates();
}

void CDebugFlow::Continue() {
    Resume(kProgramRunningText, lib::AppComContinue);
}

void CDebugFlow::StepInto() {
    Resume(kStepIntoRequestedText, lib::AppComStepInto);
}

void CDebugFlow::StepOver() {
    Resume(kStepOverRequestedText, lib::AppComStepOver);
}

void CDebugFlow::StepOut() {
    Resume(kStepOutRequestedText, lib::AppComStepOut);
}

void CDebugFlow::Resume(const char* text, int order) {
    ShowMessage(m_window, DebuggingMessage(text));
    m_window.ClearExecutionMarkers();
    m_debugger.Resume(order);
}

void CDebugFlow::SendBreakpoints() {
    if (!State().running) return;
    m_debugger.SendBreakpoints(BreakpointListText(m_window.Breakpoints()));
}

void CDebugFlow::OnDebugHello() {
    // The runtime has read its program by now: nothing of the run is left on disk, even when the
    // IDE is killed later.
    RemoveRunProgramFile(m_programFile);
    m_programFile.clear();
    SendBreakpoints();
    m_window.ShowDebugPhase(DebugPhase::Connected);
    m_window.UpdateCommandStates();
}

void CDebugFlow::OnDebugBreak() {
    const SBreakState& state = m_debugger.GetState();
    m_window.BringToFront();
    m_window.ShowStatusPage(BreakPage(state));
    m_window.GoToSourceLine(state.location.file, static_cast<unsigned>(state.location.line), 0, true);
    m_window.UpdateCommandStates();
}

void CDebugFlow::OnProgramEnded() {
    RemoveRunProgramFile(m_programFile);
    m_programFile.clear();
    ShowMessage(m_window, DebuggingMessage(kProgramStoppedText));
    m_window.ClearExecutionMarkers();
    m_window.ShowDebugPhase(DebugPhase::Ended);
    m_window.UpdateCommandStates();
}

}  // namespace ide
