// The share's thread: no exception leaves it.
#include "ide/core/ShareJob.h"

namespace ide {

CShareJob::CShareJob(std::string text, SUploadRoute route, Finished finished)
    : m_thread([this, text = std::move(text), route = std::move(route), finished = std::move(finished)]() noexcept {
          std::optional<SShareOutcome> outcome;
          // If an exception is thrown, outcome stays empty and finished receives nothing.
          try {
              outcome = ShareCompiledProgram(text, route, &m_cancel);
          } catch (...) {
          }
          try {
              finished(std::move(outcome));
          } catch (...) {
          }
      }) {}

CShareJob::~CShareJob() {
    // Cancelling before the join keeps the destructor from waiting out a slow upload.
    m_cancel.Cancel();
    m_thread.join();
}

}  // namespace ide
