// The Share command: after the user's yes, the program in the current editor is compiled as for
// Run and uploaded to the sharing server, and the Status tab shows the QR code of its app link and
// its web link, or why it could not be shared. The upload runs on a thread of its own: meanwhile
// the window stays usable, the status bar reads "Uploading...", the Status tab offers Cancel, and
// Share waits until the upload has ended.
#pragma once

#include "ide/core/commands/CommandRoad.h"
#include "ide/core/commands/CommandWindow.h"
#include "ide/core/share/ShareJob.h"

#include <memory>
#include <optional>

namespace ide {

inline constexpr char kShareQuestionCaption[] = "Share Your Program";
inline constexpr char kShareQuestion[] =
    "Please ensure your program is complete before sharing.\n\n"
    "Your code will be compiled and hosted for a few hours, providing you with a URL and QR code to run it in the "
    "Brambly Runtime.\n\n"
    "Ready to upload?";
inline constexpr char kUploadingText[] = "Uploading...";

class CShareFlow {
public:
    explicit CShareFlow(ICommandWindow& window) : m_window(window) {}

    // Share, uploading along route; nothing while an upload runs.
    void Share(const SUploadRoute& route);
    // Ends the running upload; the Status tab says so.
    void Cancel();
    bool Uploading() const { return m_job != nullptr; }

private:
    // The upload's outcome, back on the user-interface thread; nothing when it ran out of memory.
    void Ended(const std::optional<SShareOutcome>& outcome);

    ICommandWindow& m_window;
    std::optional<CBusyScope> m_busy;
    // After the busy text: the job is cancelled and ended first when the flow goes.
    std::unique_ptr<CShareJob> m_job;
};

}  // namespace ide
