// The value stack helpers shared by the interpreter and the built-in functions.
#include "vm/ValueStack.h"

#include <stdexcept>
#include <utility>

namespace vm {

void ThrowStackUnderflow() {
    throw std::runtime_error("Stack underflow");
}

void PushNumber(ValueStack* stack, double number) {
    stack->push_back(CValue::FromNumber(number));
}

void PushString(ValueStack* stack, std::string text) {
    stack->emplace_back().SetString(std::move(text));
}

}  // namespace vm
