// The Run command: the active program is saved and compiled, written to the program file and
// started with the runtime; the Status tab says that it started or why it could not.
#pragma once

#include "ide/core/commands/CommandWindow.h"

namespace ide {

void Run(ICommandWindow& window);

}  // namespace ide
