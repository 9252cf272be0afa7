// The road every command flow shares: the guard around a command, save first, a busy text for as
// long as the command runs, the compile in the command's mode, and the outcome shown as a page on
// the Status tab with the caret taken to the place of an error.
#pragma once

#include "compiler/CompilerRecords.h"
#include "ide/core/commands/CommandWindow.h"
#include "ide/core/build/CompileRoad.h"

#include <functional>
#include <optional>
#include <string>

namespace ide {

// Runs a command's body so that no exception leaves it (commands run as the window's slots): one
// that comes (no memory, say) shows the Error page when it still can. Afterwards the window's
// commands are enabled for the state the command left.
void RunCommand(ICommandWindow& window, const std::function<void()>& body);

// The window's busy text from construction to destruction (also when an exception passes).
class CBusyScope {
public:
    CBusyScope(ICommandWindow& window, const std::string& text);
    ~CBusyScope();
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    ICommandWindow& m_window;
};

// Shows the record as the Status page and, for an error with a place in a file of the user's,
// takes the caret there.
void ShowMessage(ICommandWindow& window, const basic::SCompilerMessage& message);

// Saves, starts the busy text "Compiling..." in busy (it stays for the rest of the caller's
// command) and compiles the active program in mode. Nothing when there is nothing to compile,
// and nothing after showing the error page when it fails.
std::optional<basic::SCompiledProgram> CompileActiveProgram(ICommandWindow& window, basic::CompilerMode mode,
                                                            std::optional<CBusyScope>& busy);

}  // namespace ide
