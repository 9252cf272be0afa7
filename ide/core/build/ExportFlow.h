// The Export command: the active program is saved and compiled, the user chooses a target, and
// its extension says what is written there: a program file for the runtime (".vmexe") or a
// stand-alone program. The result is started and the Status tab says so, or why it failed.
#pragma once

#include "ide/core/commands/CommandWindow.h"

#include <string>

namespace ide {

// The save dialog that asks where the program of sourcePath (code-page text) goes.
SSaveDialog ExportDialog(const std::string& sourcePath);

void Export(ICommandWindow& window);

}  // namespace ide
