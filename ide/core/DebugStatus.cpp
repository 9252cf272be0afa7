// The debugging commands' status messages.
#include "ide/core/DebugStatus.h"

#include "compiler/Diagnostics.h"

namespace ide {

// Builds a status-level record titled "Debugging" that carries the given text and links to the
// debugger help topic.
basic::SCompilerMessage DebuggingMessage(const std::string& text) {
    basic::SCompilerMessage message;
    message.status = basic::Status;
    message.title = "Debugging";
    message.text = text;
    message.helpTopics = {basic::TopicDebugger};
    return message;
}

}  // namespace ide
