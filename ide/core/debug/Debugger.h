// The IDE's end of a debugging run. It starts the runtime on a compiled program with this
// channel's number, takes the runtime's hello, stop and crash reports (from that process only)
// on the channel's receiver thread and hands each to the window's user-interface thread, where
// the state and the flags change and the window shows them; it sends the window's orders and
// breakpoint lists back.
#pragma once

#include "ide/core/commands/CommandRules.h"
#include "ide/core/debug/BreakState.h"
#include "ide/core/debug/ChildProcess.h"
#include "lib/AppCom.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ide {

// What the debugger needs of the IDE's window. Every call but PostToUi comes on the
// user-interface thread.
class IDebugWindow {
public:
    virtual ~IDebugWindow() = default;
    // Has the task run on the user-interface thread soon, from any thread; false when it cannot
    // be delivered (the window is closing).
    virtual bool PostToUi(std::function<void()> task) = 0;
    // The runtime has connected: its breakpoints are wanted now (SendBreakpoints), and the
    // debugging commands come to the front.
    virtual void OnDebugHello() = 0;
    // The program stopped or is about to crash; GetState() tells where and why.
    virtual void OnDebugBreak() = 0;
    // The debugged program has ended or was stopped.
    virtual void OnProgramEnded() = 0;
};

class CDebugger : public lib::CAppCom {
public:
    explicit CDebugger(IDebugWindow& window);
    ~CDebugger() override;

    // Starts the channel when needed and the runtime as {runtime, program, "/debug:<channel>"}.
    // False when the channel or the process could not be started; the channel is then closed.
    bool StartDebugSession(const std::string& runtime, const std::string& program);

    // Whether a run is being started or its runtime still runs. The first call that finds the
    // runtime ended tells the window (OnProgramEnded) before it returns false; a runtime asked to
    // end that is still there after its grace is killed here.
    bool IsProgramRunning();

    // Sends the breakpoint list to the connected runtime; false when there is none or it did not
    // take the list.
    bool SendBreakpoints(const std::string& list);

    // The Break order: the program stops at its next statement with debug lines.
    void RequestBreak();
    // Continue or a step order (AppComContinue, AppComStepInto, AppComStepOver, AppComStepOut).
    void Resume(int order);
    // Asks the connected runtime to end as closing its window would, so that its saves get their
    // wait; the end is told to the window (OnProgramEnded) when IsProgramRunning finds it. A
    // runtime that has not ended after lib::kEndOrderGrace, or cannot be asked, is killed.
    void StopProgram();
    // Ends the runtime and the channel for good, without telling the window; forwarded reports
    // that wait for the user-interface thread give up. The window calls it before it goes away.
    void Shutdown();

    // What the commands' enable rules need, without looking whether the runtime has ended (the
    // program counts as running until IsProgramRunning has found its end).
    SDebugState CommandState();
    bool IsAtBreak() const { return atBreak; }
    bool IsBreakRequested() const { return breakRequested; }
    const SBreakState& GetState() const { return state; }
    // The runtime of the current run (for tests and diagnostics); 0 when none runs.
    pid_t RuntimePid();

    // Counts the Debug commands under way; a run is "running" while one is.
    int starting = 0;

    void OnMessage(int code, const std::string& text) override;

private:
    struct SForwarding;

    // Runs the work on the user-interface thread and waits until it has run, unless the window
    // cannot take it or the debugger shuts down. Work of a run that has ended meanwhile is dropped.
    void ForwardToUi(std::function<void()> work);
    // Forgets the runtime's channel and makes reports still on their way stale.
    void EndRun();

    IDebugWindow& window;
    // Set and read on the user-interface thread only (also inside forwarded work).
    bool breakRequested = false;
    bool atBreak = false;
    // When Stop has asked the runtime to end: the moment it is killed unless it has ended.
    std::optional<std::chrono::steady_clock::time_point> killAt;
    SBreakState state;
    // The runtime process; the receiver thread reads its pid to check a report's sender.
    std::mutex processMutex;
    CChildProcess process;
    // Counts runs, so that a report forwarded during one run is not shown after it.
    std::atomic<unsigned> runNumber{0};
    std::shared_ptr<SForwarding> forwarding;
};

}  // namespace ide
