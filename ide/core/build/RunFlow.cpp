// The Run command.
#include "ide/core/build/RunFlow.h"

#include "ide/core/build/ProgramStart.h"
#include "ide/core/commands/CommandRoad.h"

namespace ide {

void Run(ICommandWindow& window) {
    // Declared here so that the busy text from the compile stays through the start and ends only
    // when Run returns.
    std::optional<CBusyScope> busy;
    const std::optional<basic::SCompiledProgram> compiled =
        CompileActiveProgram(window, basic::CompilerMode::Build, busy);
    if (!compiled) return;
    // Replaces the status text, but the busy scope stays in place.
    window.SetStatusText(kRunningText);
    ShowMessage(window, StartProgram(compiled->programText, window.RuntimePath(), window));
}

}  // namespace ide
