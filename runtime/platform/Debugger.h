// The runtime's end of the debug channel: the machine's debugger hook, which reports every stop
// and run-time error to the debugging IDE and waits for its orders, and the channel's receiver,
// which takes the IDE's breakpoints and orders. Exists only when the runtime runs with "/debug:".
#pragma once

#include "lib/AppCom.h"
#include "vm/Debugger.h"

#include <atomic>

namespace pimlib {

class CPimImplSdl;

class CDebugger : public vm::IDebugger, public lib::CAppCom {
public:
    // Starts the channel and sends the hello with this side's handle to the IDE's channel.
    // `connected` tells whether both worked; without them the runtime cannot be debugged. Only
    // messages sent by the process ideProcess (the IDE, which started this runtime) are obeyed.
    CDebugger(lib::CAppCom::Handle ide, pid_t ideProcess, CPimImplSdl* platform);
    ~CDebugger() override;

    // Shows the program's window as it stands, reports the stop and waits for an order, keeping
    // the window responsive. Returns the order's step mode, or Stop when the end was requested
    // meanwhile (the IDE's Stop, a signal).
    int OnBreak(vm::CallFrameStack* frames) override;
    // Reports the error with the state and waits for any order or the end request; the window
    // is left alone.
    void OnError(vm::CallFrameStack* frames, const std::string& message) override;
    // The IDE's messages, on the channel's receiver thread.
    void OnMessage(int code, const std::string& text) override;

    // Shared with the receiver thread: the step mode is stored before paused is cleared, ready
    // only after the breakpoint set is complete (release), and read after them (acquire).
    std::atomic<bool> paused{false};
    std::atomic<int> stepMode{0};
    std::atomic<bool> ready{false};
    bool connected = false;

private:
    // Sends the stop or error report and waits until an order clears paused or the end is
    // requested.
    void ReportAndWait(int code, const std::string& text, bool keepResponsive);

    pid_t ideProcess;
    CPimImplSdl* platform;
};

}  // namespace pimlib
