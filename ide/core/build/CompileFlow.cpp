// The Compile command.
#include "ide/core/build/CompileFlow.h"

#include "ide/core/build/CompileRoad.h"
#include "ide/core/commands/CommandRoad.h"

namespace ide {

// The program is checked in Check mode, and only a compile that worked is shown here, because
// failures are shown inside CompileActiveProgram; the busy text lasts until Compile returns.
void Compile(ICommandWindow& window) {
    std::optional<CBusyScope> busy;
    if (const std::optional<basic::SCompiledProgram> compiled =
            CompileActiveProgram(window, basic::CompilerMode::Check, busy))
        ShowMessage(window, compiled->result);
}

}  // namespace ide
