// The end request: a flag for the interpreter's quick look, and a condition for waits.
#include "vm/EndRequest.h"

namespace vm {

void CEndRequest::Request() {
    {
        std::lock_guard<std::mutex> hold(lock);
        requested.store(true, std::memory_order_relaxed);
    }
    made.notify_all();
}

bool CEndRequest::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> hold(lock);
    return made.wait_until(hold, deadline, [this] { return IsRequested(); });
}

}  // namespace vm
