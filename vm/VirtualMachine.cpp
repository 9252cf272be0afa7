// The machine object: its function table, the start of a run and of a call by name, and
// the debugger that stands in while no one debugs.
#include "vm/VirtualMachine.h"

#include <atomic>
#include <utility>

namespace vm {

namespace {

// The debugger of a program that no one debugs: never stops, ignores errors.
class CNullDebugger : public IDebugger {
public:
    int OnBreak(CallFrameStack*) override { return static_cast<int>(DebugMode::Continue); }
    void OnError(CallFrameStack*, const std::string&) override {}
};

// Versions of function tables are unique across machines, so a call site's cached callee
// can never be taken for valid in another machine's table.
// The end request of a machine whose program no one ends from outside.
CEndRequest& NeverMadeRequest() {
    static CEndRequest never;
    return never;
}

std::uint64_t NextTableVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

CVirtualMachine::CVirtualMachine()
    : debugger(std::make_shared<CNullDebugger>()), endRequest(&NeverMadeRequest()), tableVersion(NextTableVersion()) {}

void CVirtualMachine::OnMainStep() {}

CVirtualMachine::~CVirtualMachine() {
    debugger.reset();
}

void CVirtualMachine::OnDirective(const std::string&, const std::string&) {}

void CVirtualMachine::AddFunction(std::shared_ptr<IFunction> function) {
    if (!function) return;
    functions[function->GetName()] = std::move(function);
    tableVersion = NextTableVersion();
}

IFunction* CVirtualMachine::FindFunction(const std::string& name) const {
    auto found = functions.find(name);
    return found == functions.end() ? nullptr : found->second.get();
}

bool CVirtualMachine::Run() {
    debugger->breakRequested.store(false, std::memory_order_release);
    ValueStack stack;
    CallFrameStack frames;
    return CallFunction(std::string(), &stack, &frames);
}

// A name that is not in the table fails with a last error but without the debugger's
// report; the call instruction checks names itself before it gets here.
bool CVirtualMachine::CallFunction(const std::string& name, ValueStack* stack, CallFrameStack* frames) {
    ValueStack ownStack;
    CallFrameStack ownFrames;
    debugger->stopRequested.store(false, std::memory_order_release);
    IFunction* function = FindFunction(name);
    if (!function) {
        SetLastError("Function " + name + " does not exist");
        return false;
    }
    return function->Execute(this, stack ? stack : &ownStack, frames ? frames : &ownFrames);
}

void CVirtualMachine::SetDebugger(std::shared_ptr<IDebugger> replacement) {
    debugger = std::move(replacement);
}

}  // namespace vm
