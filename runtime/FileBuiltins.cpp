// The file built-ins: download the bytes behind a URL, save a text through the save dialog and
// read a file chosen in the open dialog. Failures give 0 or the empty text, never a message.
#include "lib/AtomicFile.h"
#include "lib/WholeFile.h"
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"
#include "vm/RunLimits.h"

namespace pimlib {
namespace {

void DownloadFile(CVumo& machine, vm::ValueStack* stack) {
    const std::string url = TakeText(stack);
    vm::PushString(stack, machine.platform->DownloadFile(url));
}

// The dialog comes first; only a text is written. The file is replaced through a temporary
// file, so a full disk or a failed close gives 0 and leaves the file that was there.
void SaveFile(CVumo& machine, vm::ValueStack* stack) {
    const std::string extension = TakeText(stack);
    const vm::CValue content = vm::PopValue(stack);
    const std::string path = machine.platform->SaveFileDialog(extension);
    const bool written =
        !path.empty() && content.Kind() == vm::ValueKind::String && lib::ReplaceFileContents(path, content.ToString());
    PushFlag(stack, written);
}

// A file longer than the longest text gives the empty text, as one that cannot be read does.
void OpenFile(CVumo& machine, vm::ValueStack* stack) {
    const std::string extension = TakeText(stack);
    std::string content;
    const std::string path = machine.platform->OpenFileDialog(extension);
    if (!path.empty()) lib::ReadWholeFile(path, content, vm::kMaxTextLength);
    vm::PushString(stack, content);
}

}  // namespace

void RegisterFileBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "DownloadFile", DownloadFile);
    RegisterBuiltin(machine, "SaveFile", SaveFile);
    RegisterBuiltin(machine, "OpenFile", OpenFile);
}

}  // namespace pimlib
