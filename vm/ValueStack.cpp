// The value stack helpers shared by the interpreter and the built-in functions.
#include "vm/ValueStack.h"

#include <stdexcept>
#include <utility>

namespace vm {

void PushValue(ValueStack* stack, const CValue& value) {
  CValue handle(false);
  handle.storage = value.storage;
  stack->push_back(std::move(handle));
}

CValue PopValue(ValueStack* stack) {
  if (stack->empty())
    throw std::runtime_error("Stack underflow");
  CValue top = std::move(stack->back());
  stack->pop_back();
  return top;
}

void PushNumber(ValueStack* stack, double number) {
  stack->emplace_back().SetNumber(number);
}

void PushString(ValueStack* stack, std::string text) {
  stack->emplace_back().SetString(std::move(text));
}

}  // namespace vm
