// The sound built-ins: test a text for MP3 data, play it, stop every sound. Playing only hands
// the text to the platform, which plays it on its own thread; whether it really was MP3 data
// is IsSound's question, not PlaySound's.
#include "lib/Mp3Probe.h"
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"

namespace pimlib {
namespace {

void IsSound(CVumo&, vm::ValueStack* stack) {
    const vm::CValue sound = vm::PopValue(stack);
    lib::Mp3FrameHeader header;
    PushFlag(stack, sound.Kind() == vm::ValueKind::String && lib::ProbeMp3(sound.ToString(), header));
}

// 1 for any text, 0 for a number or null, which never reach the platform.
void PlaySound(CVumo& machine, vm::ValueStack* stack) {
    const vm::CValue sound = vm::PopValue(stack);
    const bool isText = sound.Kind() == vm::ValueKind::String;
    if (isText) machine.platform->PlaySound(sound);
    PushFlag(stack, isText);
}

void StopSounds(CVumo& machine, vm::ValueStack* stack) {
    machine.platform->StopSounds();
    PushNull(stack);
}

}  // namespace

void RegisterSoundBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "IsSound", IsSound);
    RegisterBuiltin(machine, "PlaySound", PlaySound);
    RegisterBuiltin(machine, "StopSounds", StopSounds);
}

}  // namespace pimlib
