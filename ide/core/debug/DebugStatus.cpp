// The debugging commands' status messages.
#include "ide/core/debug/DebugStatus.h"

#include "compiler/Diagnostics.h"

namespace ide {

basic::SCompilerMessage DebuggingMessage(const std::string& text) {
    return basic::MakeStatusRecord(basic::Status, text, "Debugging", {basic::TopicDebugger});
}

}  // namespace ide
