// The Compile command: the active program is saved and checked, and the Status tab shows its
// first error (with the caret taken there) or that it compiled.
#pragma once

#include "ide/core/commands/CommandWindow.h"

namespace ide {

void Compile(ICommandWindow& window);

}  // namespace ide
