// The runtime machine whose clock and chance built-ins count instead.
#include "tests/runtime/RepeatableMachine.h"

#include "runtime/Builtin.h"

namespace pimlib {

CRepeatableMachine::CRepeatableMachine(std::shared_ptr<IPimImpl> platform) : CVumo(std::move(platform)) {
    RegisterBuiltin(*this, "Print", [](CVumo& machine, vm::ValueStack* stack) {
        // Keeps each printed text, prefixed "print ", and gives true.
        Of(machine).printed.push_back("print " + TakeText(stack));
        PushFlag(stack, true);
    });
    RegisterBuiltin(*this, "Rnd", [](CVumo& machine, vm::ValueStack* stack) {
        // Rnd and GetTime share one counter, raised once per call. Rnd gives (n % 97) / 97, e.g.
        // 3/97 on the third call and 0 on the 97th. GetTime gives n / 10.
        vm::PushNumber(stack, static_cast<double>(++Of(machine).draws % 97) / 97);
    });
    RegisterBuiltin(*this, "GetTime", [](CVumo& machine, vm::ValueStack* stack) {
        vm::PushNumber(stack, static_cast<double>(++Of(machine).draws) / 10);
    });
    RegisterBuiltin(*this, "GetDateTime", [](CVumo&, vm::ValueStack* stack) { PushNull(stack); });
    RegisterBuiltin(*this, "Sleep", [](CVumo&, vm::ValueStack* stack) {
        // Takes the duration off the stack without waiting, then gives null.
        TakeNumber(stack);
        PushNull(stack);
    });
}

}  // namespace pimlib
