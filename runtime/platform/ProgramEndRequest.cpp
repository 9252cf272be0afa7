// The end request: a signal handler only writes a byte into a pipe (all it may safely do); a
// thread of its own reads the pipe and makes the request, which wakes the main thread's waits.
#include "runtime/platform/ProgramEndRequest.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

namespace pimlib {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler; -1 until the signals are handled.
int signalPipe = -1;

// Whether the window's events work; guarded, so that no event is pushed while they stop.
std::mutex windowLock;
bool windowConnected = false;

// Hands a request already made to the window's events as a closed window; under windowLock.
void PushClosedWindowIfRequested() {
    if (!windowConnected || !ProgramEndRequest().IsRequested()) return;
    SDL_Event closed{};
    closed.type = SDL_QUIT;
    SDL_PushEvent(&closed);
}

void OnEndSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe, &byte, 1);
    errno = savedErrno;
}

// Makes a request for every signal; lives as long as the process.
void WatchSignalPipe(int readEnd) {
    char byte = 0;
    for (;;) {
        const ssize_t count = read(readEnd, &byte, 1);
        if (count == 1)
            RequestProgramEnd();
        else if (count == 0 || errno != EINTR)
            return;
    }
}

}  // namespace

vm::CEndRequest& ProgramEndRequest() {
    // Never destroyed: the watching thread may make the request while the process exits.
    static vm::CEndRequest* const request = new vm::CEndRequest;
    return *request;
}

void HandleEndSignals() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;  // the signals then end the process at once, as before
    // A full pipe already holds a request: the handler never waits.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    signalPipe = ends[1];
    try {
        std::thread(WatchSignalPipe, ends[0]).detach();
    } catch (...) {
        close(ends[0]);
        close(ends[1]);
        signalPipe = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) sigaction(signal, &action, nullptr);
}

void RequestProgramEnd() {
    ProgramEndRequest().Request();
    std::lock_guard<std::mutex> hold(windowLock);
    PushClosedWindowIfRequested();
}

void ConnectEndRequestToWindow(bool connected) {
    std::lock_guard<std::mutex> hold(windowLock);
    windowConnected = connected;
    PushClosedWindowIfRequested();
}

}  // namespace pimlib
