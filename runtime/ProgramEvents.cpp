// Program events: the event objects the platform fires, their installation at the start of a
// run, and the built-in default handlers that stand under the event names until the program
// defines its own.
#include "runtime/ProgramEvents.h"

#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"

#include <memory>
#include <string>
#include <utility>

namespace pimlib {
namespace {

// What every event object holds: the machine that runs the handler and the key of the
// handler's entry in the machine's function table.
class CEventTarget {
public:
    CEventTarget(CVumo& machine, std::string handler) : machine(machine), handler(std::move(handler)) {}

protected:
    // Calls the handler on fresh stacks holding the arguments. The handler's result and any
    // failure are ignored: an error ends only this delivery, and the next event is delivered
    // as before. A stop left over from an earlier error must not end this one, so it is cleared.
    void Deliver(vm::ValueStack& arguments) {
        vm::CallFrameStack frames;
        machine.GetDebugger().stopRequested.store(false, std::memory_order_release);
        if (vm::IFunction* function = machine.FindFunction(handler)) function->Execute(&machine, &arguments, &frames);
    }

private:
    CVumo& machine;
    std::string handler;
};

class CMouseEvent : public IMouseEvent, private CEventTarget {
public:
    using CEventTarget::CEventTarget;

    // x is pushed first, so it lands in the handler's first parameter.
    void Fire(double x, double y) override {
        vm::ValueStack stack;
        vm::PushNumber(&stack, x);
        vm::PushNumber(&stack, y);
        Deliver(stack);
    }
};

class CKeyboardEvent : public IKeyboardEvent, private CEventTarget {
public:
    using CEventTarget::CEventTarget;

    void Fire(const std::string& key) override {
        vm::ValueStack stack;
        vm::PushString(&stack, key);
        Deliver(stack);
    }
};

class CNotifyEvent : public INotifyEvent, private CEventTarget {
public:
    using CEventTarget::CEventTarget;

    void Fire() override {
        vm::ValueStack stack;
        Deliver(stack);
    }
};

// The event object for the program's own handler of that name, or none when the table holds
// only the built-in default or a handler whose body does nothing.
template <typename EventObject>
std::shared_ptr<EventObject> EventFor(CVumo& machine, const std::string& name) {
    const auto& table = machine.GetFunctions();
    auto entry = table.find(name);
    if (entry == table.end() || !entry->second || entry->second->IsInternal() || entry->second->IsEmpty())
        return nullptr;
    return std::make_shared<EventObject>(machine, entry->first);
}

// The default handlers take their arguments, do nothing with them and leave null.
void DefaultMouseHandler(CVumo&, vm::ValueStack* stack) {
    vm::PopValue(stack);
    vm::PopValue(stack);
    PushNull(stack);
}

void DefaultKeyboardHandler(CVumo&, vm::ValueStack* stack) {
    vm::PopValue(stack);
    PushNull(stack);
}

void DefaultNotifyHandler(CVumo&, vm::ValueStack* stack) {
    PushNull(stack);
}

}  // namespace

void InstallEventHandlers(CVumo& machine) {
    IPimImpl& platform = *machine.platform;
    platform.onSize = EventFor<CNotifyEvent>(machine, "OnSize");
    platform.onKeyboard = EventFor<CKeyboardEvent>(machine, "OnKeyboard");
    platform.onMouseDown = EventFor<CMouseEvent>(machine, "OnMouseDown");
    platform.onMouseUp = EventFor<CMouseEvent>(machine, "OnMouseUp");
    platform.onMouseMove = EventFor<CMouseEvent>(machine, "OnMouseMove");
    platform.onMouseDrag = EventFor<CMouseEvent>(machine, "OnMouseDrag");
    platform.onTimer = EventFor<CNotifyEvent>(machine, "OnTimer");
}

void RegisterEventBuiltins(CVumo& machine) {
    for (const char* name : {"OnMouseDown", "OnMouseUp", "OnMouseDrag", "OnMouseMove"})
        RegisterBuiltin(machine, name, DefaultMouseHandler);
    RegisterBuiltin(machine, "OnTimer", DefaultNotifyHandler);
    RegisterBuiltin(machine, "OnSize", DefaultNotifyHandler);
    RegisterBuiltin(machine, "OnKeyboard", DefaultKeyboardHandler);
}

}  // namespace pimlib
