// The value stack that a whole call chain shares: arguments, results and every
// intermediate value live on it, the top at its back. The helpers here are how the
// interpreter and the built-in functions put values on it and take them off. It is one
// contiguous array: a push may move the entries, so no one keeps a reference to an entry
// across a push.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "vm/Value.h"

namespace vm {

using ValueStack = std::vector<CValue>;

[[noreturn]] void ThrowStackUnderflow();

// Pushes a handle that shares the value's storage (which the value gets if it has none).
inline void PushValue(ValueStack* stack, CValue& value) {
    CValue handle(false);
    handle.ShareFrom(value);
    stack->push_back(std::move(handle));
}

// Removes the top and returns it, still sharing its storage; throws std::runtime_error
// "Stack underflow" when the stack is empty. Nearly every instruction pops, so it is always
// inlined.
[[gnu::always_inline]] inline CValue PopValue(ValueStack* stack) {
    if (stack->empty()) ThrowStackUnderflow();
    CValue top = std::move(stack->back());
    stack->pop_back();
    return top;
}

// Pushes a new value holding the number.
void PushNumber(ValueStack* stack, double number);
// Pushes a new value holding the text.
void PushString(ValueStack* stack, std::string text);

}  // namespace vm
