// The runtime's work beside its main thread at the start: the text libraries and the default font
// are loaded, the window's icon decoded and the heap warmed for the first frame, each on a thread
// of its own while the main thread makes the window. Such a thread may hold a lock of the
// allocator's or of a library's at any moment: a child forked meanwhile could wait on it for ever,
// and the libraries' exit handlers must not run under a thread still using them. So every fork
// and every end of the process first calls AwaitStartupWork.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace pimlib {

// Runs the task as start-up work on a thread of its own (here and now when no thread can be had).
void RunStartupTask(std::function<void()> task);

// The same for a task with a result, which the future gives once the task has ended.
template <typename Task>
std::future<std::invoke_result_t<Task>> StartStartupWork(Task task) {
    auto packaged = std::make_shared<std::packaged_task<std::invoke_result_t<Task>()>>(std::move(task));
    std::future<std::invoke_result_t<Task>> result = packaged->get_future();
    RunStartupTask([packaged] { (*packaged)(); });
    return result;
}

// Returns once all start-up work started so far has ended.
void AwaitStartupWork();

}  // namespace pimlib
