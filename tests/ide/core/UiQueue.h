// The user-interface thread of the IDE's core tests: work posted from any thread waits in a queue
// until the test's own thread runs it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

class CUiQueue {
public:
    void Post(std::function<void()> task) {
        std::lock_guard<std::mutex> hold(mutex);
        tasks.push_back(std::move(task));
        posted.notify_all();
    }

    // Runs the next posted task, waiting a little for one; false when none came.
    bool RunNext() {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> hold(mutex);
            posted.wait_for(hold, std::chrono::milliseconds(10), [this] { return !tasks.empty(); });
            if (tasks.empty()) return false;
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        task();
        return true;
    }

    // Runs the tasks posted so far.
    void RunPending() {
        std::deque<std::function<void()>> waiting;
        {
            std::lock_guard<std::mutex> hold(mutex);
            waiting.swap(tasks);
        }
        for (auto& task : waiting) task();
    }

    std::size_t Pending() {
        std::lock_guard<std::mutex> hold(mutex);
        return tasks.size();
    }

private:
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> tasks;
};
