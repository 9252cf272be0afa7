// The launcher that Run and Export start programs with; tests put a recording one in its place.
#pragma once

#include "ide/core/RuntimeLauncher.h"

// Starts programs through launcher from now on; null returns to the detached start of the IDE.
void SetProgramLauncher(ide::IProgramLauncher* launcher);
