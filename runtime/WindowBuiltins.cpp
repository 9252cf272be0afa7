// The window and system built-ins: sizes of the window and the screen, fixing the window's
// size, the kind of platform, the mouse cursor and the end of the program. Each is one call of
// the platform, its answer left as a number (a yes or no as 1 or 0) or null.
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"

namespace pimlib {
namespace {

void GetWidth(CVumo& machine, vm::ValueStack* stack) {
    vm::PushNumber(stack, machine.platform->GetWidth());
}

void GetHeight(CVumo& machine, vm::ValueStack* stack) {
    vm::PushNumber(stack, machine.platform->GetHeight());
}

void GetMaxWidth(CVumo& machine, vm::ValueStack* stack) {
    vm::PushNumber(stack, machine.platform->GetMaxWidth());
}

void GetMaxHeight(CVumo& machine, vm::ValueStack* stack) {
    vm::PushNumber(stack, machine.platform->GetMaxHeight());
}

void GetDefaultFontSize(CVumo& machine, vm::ValueStack* stack) {
    vm::PushNumber(stack, machine.platform->GetDefaultFontSize());
}

// Both sizes are truncated toward zero: 640.7 by 480.2 asks for 640 by 480.
void FixWindowSize(CVumo& machine, vm::ValueStack* stack) {
    const int32_t height = TakeInt(stack);
    const int32_t width = TakeInt(stack);
    PushFlag(stack, machine.platform->FixWindowSize(width, height));
}

void FixWindowSizeCurrent(CVumo& machine, vm::ValueStack* stack) {
    PushFlag(stack, machine.platform->FixWindowSizeCurrent());
}

void FixWindowSizeFullScreen(CVumo& machine, vm::ValueStack* stack) {
    PushFlag(stack, machine.platform->FixWindowSizeFullScreen());
}

void FixWindowSizeMaximized(CVumo& machine, vm::ValueStack* stack) {
    PushFlag(stack, machine.platform->FixWindowSizeMaximized());
}

void IsDesktop(CVumo& machine, vm::ValueStack* stack) {
    PushFlag(stack, machine.platform->IsDesktop());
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
    RegisterBuiltin(machine, "GetWidth", GetWidth);
    RegisterBuiltin(machine, "GetHeight", GetHeight);
    RegisterBuiltin(machine, "GetMaxWidth", GetMaxWidth);
    RegisterBuiltin(machine, "GetMaxHeight", GetMaxHeight);
    RegisterBuiltin(machine, "GetDefaultFontSize", GetDefaultFontSize);
    RegisterBuiltin(machine, "FixWindowSize", FixWindowSize);
    RegisterBuiltin(machine, "FixWindowSizeCurrent", FixWindowSizeCurrent);
    RegisterBuiltin(machine, "FixWindowSizeFullScreen", FixWindowSizeFullScreen);
    RegisterBuiltin(machine, "FixWindowSizeMaximized", FixWindowSizeMaximized);
    RegisterBuiltin(machine, "IsDesktop", IsDesktop);
    RegisterBuiltin(machine, "SetCursor", SetCursor);
    RegisterBuiltin(machine, "Quit", Quit);
}

}  // namespace pimlib
