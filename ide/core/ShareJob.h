// A share on a thread of its own: the window stays usable while the sharing server takes its
// time, and the user can cancel the upload.
#pragma once

#include "ide/core/ShareOutcome.h"

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace ide {

class CShareJob {
public:
    // Runs once on the job's thread when the share has ended, with its outcome, or with nothing
    // when it failed for want of memory. It must not throw.
    using Finished = std::function<void(std::optional<SShareOutcome>)>;

    // Starts sharing the compiled program text.
    CShareJob(std::string text, SUploadRoute route, Finished finished);
    // Cancels the upload and waits for the job's thread.
    ~CShareJob();
    CShareJob(const CShareJob&) = delete;
    CShareJob& operator=(const CShareJob&) = delete;

    // Ends the upload at once (finished still runs, with "Cannot upload program"). Any thread.
    void Cancel() { m_cancel.Cancel(); }
    bool Cancelled() const { return m_cancel.Cancelled(); }

private:
    CUploadCancel m_cancel;
    std::thread m_thread;
};

}  // namespace ide
