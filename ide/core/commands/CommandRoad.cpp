// The road the command flows share.
#include "ide/core/commands/CommandRoad.h"

#include "compiler/Diagnostics.h"
#include "compiler/MessageHtml.h"

namespace ide {

namespace {

// Error records placed in this file name no source of the user's, so ShowMessage does not move the
// caret for them.
constexpr char kInternalFile[] = "INTERNAL";  // a location in no file of the user's

}  // namespace

void RunCommand(ICommandWindow& window, const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        // Showing the page may itself throw, for example when memory is short, so that second
        // failure is swallowed and no exception leaves the slot.
        try {
            ShowMessage(window, basic::MakeStatusRecord(basic::Error, std::string(), "Error", {}));
        } catch (...) {
        }
    }
    // Reached both when the body returns and when it throws, so command states always match what
    // the command left behind.
    window.UpdateCommandStates();
}

CBusyScope::CBusyScope(ICommandWindow& window, const std::string& text) : m_window(window) {
    m_window.BeginBusy(text);
}

CBusyScope::~CBusyScope() {
    m_window.EndBusy();
}

void ShowMessage(ICommandWindow& window, const basic::SCompilerMessage& message) {
    window.ShowStatusPage(basic::FormatStatusHtml(message));
    const basic::SLocation& location = message.location;
    // The caret moves only for Error records that carry a user file; line and column are cast to
    // the unsigned values the window takes.
    if (message.status == basic::Error && !location.file.empty() && location.file != kInternalFile)
        window.GoToSourceLine(location.file, static_cast<unsigned>(location.line),
                              static_cast<unsigned>(location.column), false);
}

std::optional<basic::SCompiledProgram> CompileActiveProgram(ICommandWindow& window, basic::CompilerMode mode,
                                                            std::optional<CBusyScope>& busy) {
    const std::optional<std::string> path = window.SaveForCompile();
    // Without a saved path nothing is compiled and no busy text is started.
    if (!path) return std::nullopt;
    // The scope is placed in the caller's optional so that it outlives this call, and it is still
    // held when a failed compile shows its page.
    busy.emplace(window, kCompilingText);
    basic::SCompiledProgram compiled = CompileProgramFile(*path, mode);
    if (!compiled.ok) {
        ShowMessage(window, compiled.result);
        return std::nullopt;
    }
    return compiled;
}

}  // namespace ide
