// The Debug command and the commands of a debugging run (Break, Stop, Continue and the steps),
// with the debugger's reports: the program is compiled with debug lines and started under the
// debugger; a stop shows the break page with the current-statement arrow; the end brings the
// building commands back. The debugger does the talking to the runtime; this flow decides what
// the window shows when.
#pragma once

#include "ide/core/commands/CommandRules.h"
#include "ide/core/commands/CommandWindow.h"
#include "ide/core/debug/Debugger.h"

#include <string>

namespace ide {

class CDebugFlow : private IDebugWindow {
public:
    explicit CDebugFlow(ICommandWindow& window);
    ~CDebugFlow() override;
    CDebugFlow(const CDebugFlow&) = delete;
    CDebugFlow& operator=(const CDebugFlow&) = delete;

    // Debug: nothing while a run is being started or is alive.
    void Debug();
    void Break();
    // Asks the runtime to end as closing its window would (killed only when it does not); the end
    // is shown as when the program ends by itself, once it has come.
    void Stop();
    void Continue();
    void StepInto();
    void StepOver();
    void StepOut();

    // Sends the breakpoints of the open editors to a connected runtime.
    void SendBreakpoints();
    // What the commands' enable rules need.
    SDebugState State() { return m_debugger.CommandState(); }

private:
    // Continue and the steps: the arrow goes, the order is sent, and the runtime runs on.
    void Resume(const char* text, int order);

    bool PostToUi(std::function<void()> task) override { return m_window.PostToUi(std::move(task)); }
    void OnDebugHello() override;
    void OnDebugBreak() override;
    void OnProgramEnded() override;

    ICommandWindow& m_window;
    // The program file of the current run, removed once the runtime has read it (at its hello)
    // or when the run ends; empty when none.
    std::string m_programFile;
    CDebugger m_debugger{*this};
};

}  // namespace ide
