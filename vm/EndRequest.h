// A request, made from another thread, that the machine's program end: the interpreter looks at
// it at every jump of a loop, so that even a program busy in an endless loop ends at once, and a
// program's pause (Sleep) ends when it comes. Once made, it stays made.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vm {

class CEndRequest {
public:
    // From any thread (not from a signal handler: it takes a lock).
    void Request();
    bool IsRequested() const { return requested.load(std::memory_order_relaxed); }
    // Waits until the deadline, or less when the request comes meanwhile; true when it came.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);

private:
    std::atomic<bool> requested{false};
    std::mutex lock;
    std::condition_variable made;
};

}  // namespace vm
