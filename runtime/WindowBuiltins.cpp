// The window and system built-ins: sizes of the window and the screen, fixing the window's
// size, the kind of platform, the mouse cursor and the end of the program. Each is one call of
// the platform, its answer left as a number (a yes or no as 1 or 0) or null.
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"

namespace pimlib {
namespace {

// A size in pixels as the platform answers it.
template <int (IPimImpl::*Ask)()>
void PlatformNumber(CVumo& machine, vm::ValueStack* stack) {
    vm::PushNumber(stack, (*machine.platform.*Ask)());
}

// The platform's yes or no as 1 or 0.
template <bool (IPimImpl::*Ask)()>
void PlatformFlag(CVumo& machine, vm::ValueStack* stack) {
    PushFlag(stack, (*machine.platform.*Ask)());
}

// Both sizes are truncated toward zero: 640.7 by 480.2 asks for 640 by 480.
void FixWindowSize(CVumo& machine, vm::ValueStack* stack) {
    const int32_t height = TakeInt(stack);
    const int32_t width = TakeInt(stack);
    PushFlag(stack, machine.platform->FixWindowSize(width, height));
}

void SetCursor(CVumo& machine, vm::ValueStack* stack) {
    const std::string shape = TakeText(stack);
    PushFlag(stack, machine.platform->SetMouseCursor(shape));
}

// Ends the process with exit code 0; nothing after the call runs.
void Quit(CVumo& machine, vm::ValueStack*) {
    machine.platform->Quit();
}

}  // namespace

void RegisterWindowBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "GetWidth", PlatformNumber<&IPimImpl::GetWidth>);
    RegisterBuiltin(machine, "GetHeight", PlatformNumber<&IPimImpl::GetHeight>);
    RegisterBuiltin(machine, "GetMaxWidth", PlatformNumber<&IPimImpl::GetMaxWidth>);
    RegisterBuiltin(machine, "GetMaxHeight", PlatformNumber<&IPimImpl::GetMaxHeight>);
    RegisterBuiltin(machine, "GetDefaultFontSize", PlatformNumber<&IPimImpl::GetDefaultFontSize>);
    RegisterBuiltin(machine, "FixWindowSize", FixWindowSize);
    RegisterBuiltin(machine, "FixWindowSizeCurrent", PlatformFlag<&IPimImpl::FixWindowSizeCurrent>);
    RegisterBuiltin(machine, "FixWindowSizeFullScreen", PlatformFlag<&IPimImpl::FixWindowSizeFullScreen>);
    RegisterBuiltin(machine, "FixWindowSizeMaximized", PlatformFlag<&IPimImpl::FixWindowSizeMaximized>);
    RegisterBuiltin(machine, "IsDesktop", PlatformFlag<&IPimImpl::IsDesktop>);
    RegisterBuiltin(machine, "SetCursor", SetCursor);
    RegisterBuiltin(machine, "Quit", Quit);
}

}  // namespace pimlib
