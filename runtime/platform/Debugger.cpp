// The runtime's debugger: stops and errors go to the IDE as state texts over the channel; the
// main thread then polls for the IDE's order, which the channel's receiver thread stores.
#include "runtime/platform/Debugger.h"

#include "lib/DebugMessages.h"
#include "runtime/RunTimeErrorReport.h"
#include "runtime/SettingsStore.h"
#include "runtime/platform/DebugState.h"
#include "runtime/platform/PimImplSdl.h"
#include "runtime/platform/ProgramEndRequest.h"

#include <chrono>
#include <string>
#include <thread>

namespace pimlib {

namespace {

// The IDE kills a runtime it asked to end only after the runtime's last wait for its saves.
static_assert(lib::kEndOrderGrace > kStoreEndWait);

// How often a waiting runtime looks whether the IDE's order has arrived.
constexpr std::chrono::milliseconds kOrderPollInterval{10};

std::string TopFrameState(const vm::CallFrameStack* frames) {
    return DebugStateText(frames && !frames->empty() ? frames->back() : vm::SCallFrame{});
}

}  // namespace

CDebugger::CDebugger(lib::CAppCom::Handle ide, pid_t ideProcess, CPimImplSdl* platform)
    : ideProcess(ideProcess), platform(platform) {
    peer = ide;
    connected = ide != 0 && Start() && Send(lib::AppComHello, std::to_string(GetOwn()));
}

CDebugger::~CDebugger() {
    Stop();
}

int CDebugger::OnBreak(vm::CallFrameStack* frames) {
    if (platform) {
        platform->Present();
        platform->PumpMessages(false);
    }
    ReportAndWait(lib::AppComStopped, TopFrameState(frames), true);
    // A program asked to end stops here, and its run ends as a closed window ends it.
    if (ProgramEndRequest().IsRequested()) return static_cast<int>(vm::DebugMode::Stop);
    return stepMode.load(std::memory_order_acquire);
}

void CDebugger::OnError(vm::CallFrameStack* frames, const std::string& message) {
    ReportRunTimeError(*frames, message);
    ReportAndWait(lib::AppComCrashed, message + "\r\n" + TopFrameState(frames), false);
}

void CDebugger::ReportAndWait(int code, const std::string& text, bool keepResponsive) {
    // Paused is set before the report: the IDE may answer while the send still waits.
    paused.store(true, std::memory_order_release);
    Send(code, text);
    while (paused.load(std::memory_order_acquire) && !ProgramEndRequest().IsRequested()) {
        if (keepResponsive && platform) platform->KeepResponsive();
        std::this_thread::sleep_for(kOrderPollInterval);
    }
}

void CDebugger::OnMessage(int code, const std::string& text) {
    // Any process of the user may reach the channel; only the IDE gives orders.
    if (SenderPid() != ideProcess) return;
    auto order = [this](vm::DebugMode mode) {
        stepMode.store(static_cast<int>(mode), std::memory_order_release);
        paused.store(false, std::memory_order_release);
    };
    switch (code) {
        case lib::AppComBreak:
            breakRequested.store(true, std::memory_order_release);
            break;
        case lib::AppComContinue:
            order(vm::DebugMode::Continue);
            break;
        case lib::AppComStepInto:
            order(vm::DebugMode::StepInto);
            break;
        case lib::AppComStepOver:
            order(vm::DebugMode::StepOver);
            break;
        case lib::AppComStepOut:
            order(vm::DebugMode::StepOut);
            break;
        case lib::AppComEnd:
            RequestProgramEnd();
            break;
        case lib::AppComBreakpoints: {
            std::set<vm::SBreakpoint> list = ParseBreakpointList(text);
            {
                std::lock_guard<std::mutex> hold(lock);
                breakpoints = std::move(list);
            }
            ready.store(true, std::memory_order_release);
            break;
        }
        default:
            break;  // not an order of the IDE's
    }
}

}  // namespace pimlib
