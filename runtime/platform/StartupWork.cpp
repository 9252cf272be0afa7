// Start-up work on detached threads, counted so that one wait covers all of it.
#include "runtime/platform/StartupWork.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace pimlib {
namespace {

std::mutex countLock;
std::condition_variable allEnded;
int running = 0;  // tasks started and not yet ended

}  // namespace

void RunStartupTask(std::function<void()> task) {
    {
        std::lock_guard guard(countLock);
        ++running;
    }
    auto runAndCount = [task = std::move(task)]() mutable {
        task();
        task = nullptr;  // what it holds is freed before the task counts as ended
        std::lock_guard guard(countLock);
        if (--running == 0) allEnded.notify_all();
    };
    try {
        std::thread(runAndCount).detach();
    } catch (const std::system_error&) {
        runAndCount();  // no thread to spare
    }
}

void AwaitStartupWork() {
    std::unique_lock guard(countLock);
    allEnded.wait(guard, [] { return running == 0; });
}

}  // namespace pimlib
