// The built-ins for the canvas as a whole: clearing it, printing lines of text down it from the
// top, presenting it in the window, keeping named copies of it and taking PNG screenshots of a
// part of it.
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"

#include <algorithm>

namespace pimlib {
namespace {

void ClearScreen(CVumo& machine, vm::ValueStack* stack) {
    machine.platform->ClearScreen();
    machine.printY = machine.printTop;
    PushNull(stack);
}

// Draws the text at the print position and moves the position down by the text's height.
void Print(CVumo& machine, vm::ValueStack* stack) {
    IImageRenderData* image = machine.GetTextImage(vm::PopValue(stack));
    if (image != nullptr) {
        const SImagePlacement placement{machine.printX, machine.printY, image};
        machine.printY += image->GetHeight();
        machine.platform->DrawImage(placement);
    }
    PushFlag(stack, image != nullptr);
}

void Redraw(CVumo& machine, vm::ValueStack* stack) {
    machine.platform->Present();
    PushNull(stack);
}

void SaveScreen(CVumo& machine, vm::ValueStack* stack) {
    machine.platform->SaveScreen(TakeText(stack));
    PushNull(stack);
}

// Restoring or dropping the copy of that name: 1 when it existed, else 0.
template <bool (IPimImpl::*Use)(const std::string&)>
void UseSavedScreen(CVumo& machine, vm::ValueStack* stack) {
    PushFlag(stack, (*machine.platform.*Use)(TakeText(stack)));
}

// The PNG of the rectangle between the two corners, limited to the window's size on the right
// and bottom; the platform keeps what it reads inside the canvas.
void Screenshot(CVumo& machine, vm::ValueStack* stack) {
    int32_t y2 = TakeInt(stack), x2 = TakeInt(stack), y1 = TakeInt(stack), x1 = TakeInt(stack);
    x1 = std::min(x1, machine.platform->GetWidth());
    y1 = std::min(y1, machine.platform->GetHeight());
    x2 = std::min(x2, machine.platform->GetWidth());
    y2 = std::min(y2, machine.platform->GetHeight());
    std::string png;
    machine.platform->Screenshot(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), png);
    vm::PushString(stack, std::move(png));
}

}  // namespace

void RegisterScreenBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "ClearScreen", ClearScreen);
    RegisterBuiltin(machine, "Print", Print);
    RegisterBuiltin(machine, "Redraw", Redraw);
    RegisterBuiltin(machine, "SaveScreen", SaveScreen);
    RegisterBuiltin(machine, "RestoreScreen", UseSavedScreen<&IPimImpl::RestoreScreen>);
    RegisterBuiltin(machine, "DeleteScreen", UseSavedScreen<&IPimImpl::DeleteScreen>);
    RegisterBuiltin(machine, "Screenshot", Screenshot);
}

}  // namespace pimlib
