// The Run command.
#include "ide/core/RunFlow.h"

#include "ide/core/CommandRoad.h"
#include "ide/core/ProgramStart.h"

namespace ide {

// busy lives until Run returns, so the busy count taken for compiling is held until the start
// message has been shown; a failed save or compile has already returned.
void Run(ICommandWindow& window) {
    std::optional<CBusyScope> busy;
    const std::optional<SCompiledProgram> compiled = CompileActiveProgram(window, basic::CompilerMode::Build, busy);
    if (!compiled) return;
    window.SetStatusText(kRunningText);
    ShowMessage(window, StartProgram(compiled->programText, window.RuntimePath(), window));
}

}  // namespace ide
