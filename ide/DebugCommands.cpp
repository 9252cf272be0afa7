// Debugging a program from the IDE: Debug, Break, Stop, Continue, the steps, the runtime's
// reports and the breakpoints. The window-free debugger does the work; this file ties it to the
// main window: the debugger's reports run on the user-interface thread, a stop shows the break
// page and the current-statement arrow, the ribbon follows the run, and a timer notices when the
// debugged program has ended (the window has no idle updates that would ask).
#include "ide/MainFrame.h"

#include "compiler/Diagnostics.h"
#include "compiler/MessageHtml.h"
#include "compiler/PimCompiler.h"
#include "ide/CodePageText.h"
#include "ide/EditorApp.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/InformationPane.h"
#include "ide/OutputWnd.h"
#include "ide/Ribbon.h"
#include "ide/core/BreakReport.h"
#include "ide/core/BreakpointList.h"
#include "ide/core/CompileRoad.h"
#include "ide/core/DebugStatus.h"
#include "ide/core/Debugger.h"
#include "ide/core/ProgramStart.h"
#include "lib/DebugMessages.h"

#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

namespace {

// How often a running debugged program is looked at to learn whether it has ended.
constexpr std::chrono::milliseconds kEndWatchInterval{250};

// The IDE's debugger for as long as the main window lives: a child object of the window, so it
// is shut down (runtime killed, receiver stopped) before the window and the application end.
class CDebugBridge : public QObject, public ide::IDebugWindow {
public:
    explicit CDebugBridge(CMainFrame* frame);
    ~CDebugBridge() override;

    bool PostToUi(std::function<void()> task) override {
        return QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
    }
    void OnDebugHello() override { m_frame->OnDebugHello(); }
    void OnDebugBreak() override { m_frame->OnDebugBreak(); }
    void OnProgramEnded() override { m_frame->OnProgramEnded(); }

    // Looks at the program every little while until it has ended.
    void WatchForEnd() { m_endWatch.start(); }

    ide::CDebugger debugger{*this};

private:
    CMainFrame* m_frame;
    QTimer m_endWatch;
};

// The main window's debugger; null until the first Debug command.
CDebugBridge* TheDebugger = nullptr;

CDebugBridge::CDebugBridge(CMainFrame* frame) : QObject(frame), m_frame(frame) {
    TheDebugger = this;
    m_endWatch.setInterval(kEndWatchInterval);
    connect(&m_endWatch, &QTimer::timeout, this, [this] {
        try {
            if (!debugger.IsProgramRunning()) m_endWatch.stop();
        } catch (...) {
            // The end is shown at the next look.
        }
    });
}

CDebugBridge::~CDebugBridge() {
    debugger.Shutdown();
    TheDebugger = nullptr;
}

ide::CDebugger& Debugger() {
    if (!TheDebugger) new CDebugBridge(TheMainFrame);
    return TheDebugger->debugger;
}

// Counts a Debug command as a run being started for as long as it runs.
class CStartingScope {
public:
    explicit CStartingScope(ide::CDebugger& debugger) : m_debugger(debugger) { ++m_debugger.starting; }
    ~CStartingScope() { --m_debugger.starting; }
    CStartingScope(const CStartingScope&) = delete;
    CStartingScope& operator=(const CStartingScope&) = delete;

private:
    ide::CDebugger& m_debugger;
};

basic::SCompilerMessage ErrorRecord(const std::string& text) {
    return basic::MakeStatusRecord(basic::Error, text, "Error", {});
}

// The break page, with the variable lines coloured as the editor colours the language.
std::string BreakPage(const ide::SBreakState& state) {
    const pimlib::CPimCompiler colouring;
    return ide::BuildBreakReport(state, basic::FormatLocationHtml(state.location),
                                 [&colouring](const std::string& line) { return colouring.SourceToHtml(line); });
}

// Continue and the steps: the arrow goes, the order is sent, and the runtime runs on.
void Resume(CMainFrame& frame, const char* text, int order) {
    frame.ShowMessage(ide::DebuggingMessage(text));
    frame.ClearExecutionMarkers();
    Debugger().Resume(order);
    frame.UpdateCommandStates();
}

}  // namespace

// Debugging starts by compiling on the road the build commands share.
bool CMainFrame::DebugCommandsAvailable() const {
    return BuildCommandsAvailable();
}

ide::SDebugState CMainFrame::DebugState() const {
    return TheDebugger ? TheDebugger->debugger.CommandState() : ide::SDebugState();
}

void SendBreakpoints() {
    if (!TheDebugger) return;
    constexpr long kBreakpointMask = 1L << MARKER_BREAKPOINT;
    std::vector<ide::SDocumentBreakpoints> documents;
    for (CEditorView* view : OpenEditorViews) {
        ide::SDocumentBreakpoints document{ToCodePageText(view->GetDocument()->GetPathName()), {}};
        for (long line = view->Send(QsciScintillaBase::SCI_MARKERNEXT, 0, kBreakpointMask); line >= 0;
             line = view->Send(QsciScintillaBase::SCI_MARKERNEXT, line + 1, kBreakpointMask))
            document.lines.push_back(static_cast<std::uint64_t>(line) + 1);
        documents.push_back(std::move(document));
    }
    TheDebugger->debugger.SendBreakpoints(ide::BreakpointListText(documents));
}

void CMainFrame::OnDebug() {
    try {
        StartDebugging();
    } catch (...) {
        // No exception leaves a command: one that comes (no memory, say) shows the Error page
        // when it still can.
        try {
            ShowMessage(ErrorRecord(std::string()));
        } catch (...) {
        }
    }
    UpdateCommandStates();
}

void CMainFrame::StartDebugging() {
    ide::CDebugger& debugger = Debugger();
    if (debugger.IsProgramRunning()) return;
    CStartingScope starting(debugger);
    std::optional<CBusyScope> busy;
    const std::optional<ide::SCompiledProgram> compiled = CompileActiveProgram(basic::CompilerMode::Debug, busy);
    if (!compiled) return;
    SetStatusText(QString::fromLatin1(ide::kStartingDebuggerText));
    const std::string programFile = ide::WriteProgramFile(compiled->programText);
    if (programFile.empty()) {
        ShowMessage(ErrorRecord("Cannot write program file"));
        return;
    }
    if (!debugger.StartDebugSession(TheApp->RuntimePath(), programFile)) {
        ShowMessage(ErrorRecord("Cannot start Vumo"));
        return;
    }
    EditDebugHintPending = true;
    ShowMessage(ide::DebuggingMessage(ide::kProgramRunningText));
    TheDebugger->WatchForEnd();
}

void CMainFrame::OnBreak() {
    ShowMessage(ide::DebuggingMessage(ide::kBreakRequestedText));
    Debugger().RequestBreak();
    UpdateCommandStates();
}

void CMainFrame::OnStop() {
    // The debugger tells the window that the program ended (OnProgramEnded).
    Debugger().StopProgram();
}

void CMainFrame::OnContinue() {
    Resume(*this, ide::kProgramRunningText, lib::AppComContinue);
}

void CMainFrame::OnStepInto() {
    Resume(*this, ide::kStepIntoRequestedText, lib::AppComStepInto);
}

void CMainFrame::OnStepOver() {
    Resume(*this, ide::kStepOverRequestedText, lib::AppComStepOver);
}

void CMainFrame::OnStepOut() {
    Resume(*this, ide::kStepOutRequestedText, lib::AppComStepOut);
}

void CMainFrame::OnDebugHello() {
    SendBreakpoints();
    m_ribbon->SetActiveCategory(m_debugCategory);
    UpdateCommandStates();
}

void CMainFrame::OnDebugBreak() {
    const ide::SBreakState& state = Debugger().GetState();
    raise();
    activateWindow();
    WriteHtmlToPane(m_informationPane, BreakPage(state), StatusTab);
    GoToSourceLine(state.location.file, static_cast<unsigned>(state.location.line), 0, true);
    UpdateCommandStates();
}

void CMainFrame::OnProgramEnded() {
    EditDebugHintPending = false;
    ShowMessage(ide::DebuggingMessage(ide::kProgramStoppedText));
    ClearExecutionMarkers();
    m_ribbon->SetActiveCategory(m_homeCategory);
    m_informationPane->SelectTab(HelpTab);
    UpdateCommandStates();
}
