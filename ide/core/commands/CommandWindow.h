// The main window as the IDE's command flows see it: the one narrow interface between the flows
// (Compile, Run, Export, Debug, Share) and the widgets. The window saves and names the program,
// shows pages and places in the editor, keeps the status text, asks the user, and starts
// programs; the flows decide what to do and in which order. Tests put a fake window in its place.
// Each flow has its file under ide/core: Compile build/CompileFlow, Run build/RunFlow, Export
// build/ExportFlow, Debug and the debugging commands debug/DebugFlow, Share share/ShareFlow; the
// road they share is commands/CommandRoad, its compile step build/CompileRoad.
#pragma once

#include "ide/core/commands/DocumentBreakpoints.h"
#include "ide/core/commands/ProgramLauncher.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ide {

// A save dialog's request; all texts are code-page text.
struct SSaveDialog {
    std::string title;
    std::string folder;    // where it starts
    std::string fileName;  // the name proposed
    std::vector<std::string> filters;
};

// Where a debugging run stands, for what the window shows around the flow's pages.
enum class DebugPhase {
    Started,    // the runtime was started on the program
    Connected,  // the runtime has connected: the debugging commands come to the front
    Ended,      // the program has ended or was stopped: the building commands come back
};

// The window also starts programs (the runtime, an exported program): its Start is the launcher's.
class ICommandWindow : public IProgramLauncher {
public:
    // Saves the active document as File Save does (asking for a name when it has none) and every
    // other modified document that has a file, since the program may USE it. The active
    // document's path (code-page text); nothing when no document is active or its save was
    // cancelled or failed.
    virtual std::optional<std::string> SaveForCompile() = 0;
    // The runtime beside the IDE (code-page text).
    virtual std::string RuntimePath() const = 0;

    // Shows the page (an HTML body, code-page text) on the Status tab.
    virtual void ShowStatusPage(const std::string& html) = 0;
    // Brings the editor of file (code-page text) to the front, opening it when needed, puts the
    // caret on the 1-based line and column (0: not given) and marks the line: with the
    // current-statement arrow when execution is true, else as the place of an error.
    virtual void GoToSourceLine(const std::string& file, unsigned line, unsigned column, bool execution) = 0;
    // Takes the current-statement arrow away from every editor.
    virtual void ClearExecutionMarkers() = 0;

    // A command starts with a busy text in the status pane, which it may replace meanwhile; the
    // pane is cleared when the outermost command has ended.
    virtual void BeginBusy(const std::string& text) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void EndBusy() = 0;

    // The chosen path (code-page text), or nothing when the dialog was cancelled or the name has
    // letters the code page lacks (the window has said so).
    virtual std::optional<std::string> AskSaveFileName(const SSaveDialog& request) = 0;
    // A question with the buttons Yes and No; true only for Yes.
    virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;

    // The debugger's side. Has the task run on the user-interface thread soon, from any thread;
    // false when it cannot be delivered (the window is closing).
    virtual bool PostToUi(std::function<void()> task) = 0;
    // Runs the task on the user-interface thread every interval until it returns false.
    virtual void Repeat(std::chrono::milliseconds interval, std::function<bool()> task) = 0;
    // The breakpoints of every open editor.
    virtual std::vector<SDocumentBreakpoints> Breakpoints() const = 0;
    // Brings the main window to the front (the program stopped at a break).
    virtual void BringToFront() = 0;
    virtual void ShowDebugPhase(DebugPhase phase) = 0;
    // Enables the commands for the current state; called when a debugging run changes it.
    virtual void UpdateCommandStates() = 0;
};

}  // namespace ide
