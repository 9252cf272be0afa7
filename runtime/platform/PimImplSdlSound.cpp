// The platform's sound operations: a program's sound value is copied into bytes of its own
// here, on the main thread, and handed to the sound player, so no value of the program ever
// reaches the sound thread.
#include "runtime/platform/PimImplSdl.h"

#include "vm/Value.h"

namespace pimlib {

void CPimImplSdl::PlaySound(const vm::CValue& value) {
    if (value.Kind() == vm::ValueKind::String) sound.Play(value.ToString());
}

void CPimImplSdl::StopSounds() {
    sound.StopAll();
}

}  // namespace pimlib
