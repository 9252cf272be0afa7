// The stored-value built-ins: texts and numbers a program keeps between runs under names of its
// own, in its section of "settings.ini". Loads see what other runs and other programs saved
// meanwhile, and saves keep it; neither waits for another program (the store does the waiting).
#include "lib/NumberText.h"
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/SettingsStore.h"
#include "runtime/Vumo.h"

namespace pimlib {
namespace {

// The program's section: the running executable's path, and the window title behind a blank
// when there is one, so programs run by the same runtime keep apart by their titles.
std::string ProgramSection(IPimImpl& platform) {
    std::string section = platform.GetProgramPath();
    if (!platform.title.empty()) section += " " + platform.title;
    return section;
}

void Save(CVumo& machine, const std::string& name, const std::string& value) {
    SaveStoredValue(machine.platform->GetSettingsPath(), ProgramSection(*machine.platform), name, value);
}

std::string Load(CVumo& machine, const std::string& name, const std::string& defaultText) {
    return LoadStoredValue(machine.platform->GetSettingsPath(), ProgramSection(*machine.platform), name, defaultText);
}

void SaveStringValue(CVumo& machine, vm::ValueStack* stack) {
    const std::string value = TakeText(stack);
    const std::string name = TakeText(stack);
    Save(machine, name, value);
    PushNull(stack);
}

void LoadStringValue(CVumo& machine, vm::ValueStack* stack) {
    const std::string defaultText = TakeText(stack);
    const std::string name = TakeText(stack);
    vm::PushString(stack, Load(machine, name, defaultText));
}

void SaveNumericValue(CVumo& machine, vm::ValueStack* stack) {
    const double value = TakeNumber(stack);
    const std::string name = TakeText(stack);
    Save(machine, name, lib::FormatNumber(value));
    PushNull(stack);
}

// A stored text that is not wholly a number gives 0, not the default.
void LoadNumericValue(CVumo& machine, vm::ValueStack* stack) {
    const double defaultNumber = TakeNumber(stack);
    const std::string name = TakeText(stack);
    const std::string text = Load(machine, name, lib::FormatNumber(defaultNumber));
    vm::PushNumber(stack, lib::ParseNumber(text).value_or(0));
}

}  // namespace

void RegisterStoredValueBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "SaveStringValue", SaveStringValue);
    RegisterBuiltin(machine, "LoadStringValue", LoadStringValue);
    RegisterBuiltin(machine, "SaveNumericValue", SaveNumericValue);
    RegisterBuiltin(machine, "LoadNumericValue", LoadNumericValue);
}

}  // namespace pimlib
