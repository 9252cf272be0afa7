// Ending the runtime's process.
#include "runtime/platform/ProcessEnd.h"

#include "runtime/SettingsStore.h"
#include "runtime/platform/StartupWork.h"

#include <cstdlib>

namespace pimlib {

void EndProcess(int exitCode) {
    FinishStoredValues();
    AwaitStartupWork();
    std::exit(exitCode);
}

}  // namespace pimlib
