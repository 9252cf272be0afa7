// The IDE's debugger: the runtime as a kept child process, its reports taken only from that
// process, and every report handed to the user-interface thread and waited for, so that the
// runtime learns of its handling (and the IDE's answer to a hello arrives before the runtime
// starts the program).
#include "ide/core/debug/Debugger.h"

#include "lib/DebugMessages.h"

#include <charconv>
#include <condition_variable>
#include <utility>
#include <vector>

namespace ide {

namespace {

constexpr char kDebugOption[] = "/debug:";

// The handle in a hello: the whole text as a decimal number, else 0.
lib::CAppCom::Handle ReadHello(const std::string& text) {
    lib::CAppCom::Handle handle = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), handle);
    return error == std::errc() && end == text.data() + text.size() ? handle : 0;
}

}  // namespace

// Shared by the debugger and the work it has posted, which may outlive it in the window's queue.
struct CDebugger::SForwarding {
    std::mutex mutex;
    std::condition_variable changed;
    bool closing = false;
};

CDebugger::CDebugger(IDebugWindow& window) : window(window), forwarding(std::make_shared<SForwarding>()) {}

CDebugger::~CDebugger() {
    Shutdown();
}

bool CDebugger::StartDebugSession(const std::string& runtime, const std::string& program) {
    breakRequested = false;
    atBreak = false;
    killAt.reset();
    state = SBreakState();
    EndRun();
    if (!Start()) return false;
    bool started = false;
    {
        // Held until the pid is known, so that a hello that comes very fast is checked against it.
        std::lock_guard<std::mutex> hold(processMutex);
        started = process.Start({runtime, program, kDebugOption + std::to_string(GetOwn())});
    }
    if (!started) Stop();
    return started;
}

bool CDebugger::IsProgramRunning() {
    if (starting > 0) return true;
    {
        std::lock_guard<std::mutex> hold(processMutex);
        if (process.Pid() == 0) return false;
        if (process.IsAlive()) {
            if (!killAt || std::chrono::steady_clock::now() < *killAt) return true;
            process.Kill();
        }
    }
    killAt.reset();
    EndRun();
    window.OnProgramEnded();
    return false;
}

SDebugState CDebugger::CommandState() {
    SDebugState flags;
    flags.running = starting > 0 || RuntimePid() != 0;
    flags.atBreak = atBreak;
    flags.breakRequested = breakRequested;
    flags.ending = killAt.has_value();
    return flags;
}

pid_t CDebugger::RuntimePid() {
    std::lock_guard<std::mutex> hold(processMutex);
    return process.Pid();
}

bool CDebugger::SendBreakpoints(const std::string& list) {
    if (peer.load() == 0 || RuntimePid() == 0) return false;
    return Send(lib::AppComBreakpoints, list);
}

void CDebugger::RequestBreak() {
    breakRequested = true;
    Send(lib::AppComBreak, std::string());
}

void CDebugger::Resume(int order) {
    breakRequested = false;
    atBreak = false;
    Send(order, std::string());
}

void CDebugger::StopProgram() {
    if (killAt) return;  // already asked
    if (peer.load() != 0 && RuntimePid() != 0 && Send(lib::AppComEnd, std::string())) {
        killAt = std::chrono::steady_clock::now() + lib::kEndOrderGrace;
        return;
    }
    // Not connected yet (nothing of the program has run) or not answering: no saves to wait for.
    {
        std::lock_guard<std::mutex> hold(processMutex);
        process.Kill();
    }
    EndRun();
    window.OnProgramEnded();
}

void CDebugger::Shutdown() {
    {
        std::lock_guard<std::mutex> hold(forwarding->mutex);
        forwarding->closing = true;
    }
    forwarding->changed.notify_all();
    {
        std::lock_guard<std::mutex> hold(processMutex);
        process.Kill();
    }
    Stop();
}

void CDebugger::EndRun() {
    peer = 0;
    ++runNumber;
}

void CDebugger::OnMessage(int code, const std::string& text) {
    {
        // Only the runtime this IDE started may drive it.
        std::lock_guard<std::mutex> hold(processMutex);
        if (process.Pid() == 0 || SenderPid() != process.Pid()) return;
    }
    switch (code) {
        case lib::AppComStopped:
        case lib::AppComCrashed: {
            SBreakState report = code == lib::AppComStopped ? ParseStopText(text) : ParseCrashText(text);
            ForwardToUi([this, report = std::move(report)]() mutable {
                atBreak = true;
                state = std::move(report);
                window.OnDebugBreak();
            });
            break;
        }
        case lib::AppComHello:
            ForwardToUi([this, handle = ReadHello(text)] {
                peer = handle;
                window.OnDebugHello();
            });
            break;
        default:
            break;  // not a report of the runtime's
    }
}

void CDebugger::ForwardToUi(std::function<void()> work) {
    const std::shared_ptr<SForwarding> shared = forwarding;
    const auto finished = std::make_shared<bool>(false);  // guarded by shared->mutex
    const unsigned run = runNumber.load();
    {
        std::lock_guard<std::mutex> hold(shared->mutex);
        if (shared->closing) return;
    }
    auto task = [this, shared, finished, run, work = std::move(work)] {
        {
            // Once closing, the debugger may be gone: nothing of it is touched.
            std::lock_guard<std::mutex> hold(shared->mutex);
            if (shared->closing) return;
        }
        try {
            if (runNumber.load() == run) work();
        } catch (...) {
            // The window failed to show the report; the runtime goes on waiting for an order.
        }
        std::lock_guard<std::mutex> hold(shared->mutex);
        *finished = true;
        shared->changed.notify_all();
    };
    if (!window.PostToUi(std::move(task))) return;
    std::unique_lock<std::mutex> hold(shared->mutex);
    shared->changed.wait(hold, [&] { return *finished || shared->closing; });
}

}  // namespace ide
