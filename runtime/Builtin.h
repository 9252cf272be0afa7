// The frame every built-in function follows: a plain callback that takes its arguments off the
// value stack (the last argument first), converts them by the value rules and leaves exactly one
// new value. A built-in reports failure only through its result; an exception that leaves the
// callback (a stack underflow, a failed allocation) fails the calling function without a message.
#pragma once

#include "vm/ValueStack.h"

#include <cstdint>
#include <string>

namespace pimlib {

class CVumo;

using BuiltinCallback = void (*)(CVumo& owner, vm::ValueStack* stack);

// Adds the built-in to the machine's function table under its name (compared without regard
// to case); a program function of the same name, loaded later, takes its place.
void RegisterBuiltin(CVumo& owner, const std::string& name, BuiltinCallback callback);

// Taking arguments. Each removes the top of the stack ("Stack underflow" when it is empty).
// vm::PopValue takes a value whole, still sharing the caller's storage when it was passed by
// reference; these take it converted.
double TakeNumber(vm::ValueStack* stack);     // rule of CValue::ToNumber
std::string TakeText(vm::ValueStack* stack);  // rule of CValue::ToString
int32_t TakeInt(vm::ValueStack* stack);       // truncated toward zero to 32 bits (checked)

// A new number value: the key of item k of an array (the program's a[k]).
vm::CValue NumberKey(double number);

// Looking at a value without creating its maps.
bool HasMembers(const vm::CValue& value);   // at least one member
bool HasItems(const vm::CValue& value);     // at least one item
bool IsSomething(const vm::CValue& value);  // a scalar that is not null, a member or an item

// Leaving the result; vm::PushNumber and vm::PushString leave numbers and texts.
void PushNull(vm::ValueStack* stack);
void PushFlag(vm::ValueStack* stack, bool flag);  // 1 or 0

}  // namespace pimlib
