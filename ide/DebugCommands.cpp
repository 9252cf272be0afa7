// Debugging a program from the IDE: Debug, Break, Stop, Continue, the steps, the runtime's
// reports and the breakpoints. The window-free debugger does the work; this file ties it to the
// main window: the debugger's reports run on the user-interface thread, a stop shows the break
// page and the current-statement arrow, the ribbon follows the run, and a timer notices when the
// debugged program has ended (the window has no idle updates that would ask).
#include "ide/MainFrame.h"

#include "compiler/Diagnostics.h"
#include "compiler/Labels.h"
#include "compiler/PimCompiler.h"
#include "compiler/SourcePath.h"
#include "ide/CodePageText.h"
#include "ide/EditorApp.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/InformationPane.h"
#include "ide/OutputWnd.h"
#include "ide/Ribbon.h"
#include "ide/core/BreakReport.h"
#include "ide/core/BreakpointList.h"
#include "ide/core/DebugStatus.h"
#include "ide/core/Debugger.h"
#include "ide/core/Html.h"
#include "lib/DebugMessages.h"
#include "lib/Paths.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

namespace {

// How often a running debugged program is looked at to learn whether it has ended.
constexpr std::chrono::milliseconds kEndWatchInterval{250};
constexpr char kProgramFileName[] = "/prog.vmexe";
constexpr char kRuntimeFileName[] = "/vumo";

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

struct SDebugBuild {
    bool ok = false;
    basic::SCompilerMessage result;
    std::string programText;
};

// The program compiled in Debug mode, with its header lines, as the runtime reads it. The file
// name its debug lines carry is the path's normal form, which the breakpoint list uses too.
SDebugBuild CompileForDebugging(const std::string& path, const std::deque<std::string>& lines) {
    pimlib::CPimCompiler compiler;
    compiler.m_mode = basic::CompilerMode::Debug;
    basic::LabelCounter = 0;
    compiler.m_filePath = basic::NormalizeSourcePath(path);
    compiler.m_lines = lines;
    SDebugBuild build;
    build.ok = compiler.CompileLines() && compiler.LinkCheck();
    build.result = compiler.m_result;
    if (build.ok) {
        compiler.EmitHeader();
        build.programText = lib::JoinLines(compiler.m_output);
    }
    return build;
}

// Writes the program file the runtime is started on; its path, or empty when it was not written.
std::string WriteProgramFile(const std::string& programText) {
    const std::string folder = lib::GetTempFolder();
    if (folder.empty()) return std::string();
    const std::string path = folder + kProgramFileName;
    return lib::WriteWholeFile(path, programText) ? path : std::string();
}

basic::SCompilerMessage ErrorRecord(const std::string& text) {
    return basic::MakeStatusRecord(basic::Error, text, "Error", {});
}

// The link to the stop's file and line that the Information pane follows.
std::string LocationLink(const basic::SLocation& location) {
    if (location.file.empty()) return std::string();
    const std::string text =
        (location.line != 0 ? "At line #" + std::to_string(location.line) + " in file: " : std::string("In file: ")) +
        lib::GetFileName(location.file);
    return "<a href=\"location:(" + std::to_string(location.line) + ":0)" + ide::HtmlEscape(location.file) + "\">" +
           ide::HtmlEscape(text) + "</a>";
}

std::string BreakPage(const ide::SBreakState& state) {
    return ide::BuildBreakReport(state, LocationLink(state.location), ide::HtmlEscape);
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
    std::string path;
    std::deque<std::string> lines;
    if (!LoadProgramSource(path, lines)) return;
    CBusyScope busy(QStringLiteral("Compiling..."));
    const SDebugBuild build = CompileForDebugging(path, lines);
    if (!build.ok) {
        ShowMessage(build.result);
        return;
    }
    SetStatusText(QString::fromLatin1(ide::kStartingDebuggerText));
    const std::string programFile = WriteProgramFile(build.programText);
    if (programFile.empty()) {
        ShowMessage(ErrorRecord("Cannot write program file"));
        return;
    }
    const std::string runtime = ToCodePageText(TheApp->IdeFolder()) + kRuntimeFileName;
    if (!debugger.StartDebugSession(runtime, programFile)) {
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
