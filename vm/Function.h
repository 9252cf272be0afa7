// What the `call` instruction can call: a function of the loaded program or a built-in
// of the host. Functions live in the machine's function table, held by shared pointers.
#pragma once

#include <optional>
#include <string>

#include "vm/CallFrame.h"
#include "vm/StackEffects.h"
#include "vm/ValueStack.h"

namespace vm {

class CVirtualMachine;

class IFunction {
public:
    virtual std::string GetName() const = 0;
    // Runs the function: arguments are on the stack, the one result is left there.
    // False when the program must stop (a run-time error, a stop request, a failed built-in).
    // A built-in that reads the frames' locals brings their views up to date first
    // (UpdateLocalViews, vm/LocalSlots.h): the interpreter makes them only for the debugger.
    virtual bool Execute(CVirtualMachine* machine, ValueStack* stack, CallFrameStack* frames) = 0;
    virtual bool IsInternal() const = 0;
    // True when running the function could have no effect.
    virtual bool IsEmpty() const = 0;
    // What a call does to the caller's stack, for a built-in that declares it; the loader
    // counts it for the program's own functions. None: the loader cannot count across a call.
    virtual std::optional<SStackEffect> StackEffect() const { return std::nullopt; }
    virtual ~IFunction() = default;
};

}  // namespace vm
