// The conversion and value built-ins: text and number conversions by the value rules, the
// point-in-rectangle test, the tests of a value's kind and contents (which never create its
// maps), and deep equality.
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"

namespace pimlib {
namespace {

void ToString(CVumo&, vm::ValueStack* stack) {
    vm::PushString(stack, TakeText(stack));
}

void ToNumber(CVumo&, vm::ValueStack* stack) {
    vm::PushNumber(stack, TakeNumber(stack));
}

// Left and top edges belong to the range, right and bottom edges do not; the ends may come in
// either order; NaN anywhere is outside.
bool InRange(double v, double end1, double end2) {
    return (end1 <= v && v < end2) || (end2 <= v && v < end1);
}

void InRectangle(CVumo&, vm::ValueStack* stack) {
    double y2 = TakeNumber(stack);
    double x2 = TakeNumber(stack);
    double y1 = TakeNumber(stack);
    double x1 = TakeNumber(stack);
    double y = TakeNumber(stack);
    double x = TakeNumber(stack);
    PushFlag(stack, InRange(x, x1, x2) && InRange(y, y1, y2));
}

using ValueTest = bool (*)(const vm::CValue&);

// One built-in per test of a single value; the test is a template argument so that each
// built-in stays a plain callback.
template <ValueTest test>
void Test(CVumo&, vm::ValueStack* stack) {
    PushFlag(stack, test(vm::PopValue(stack)));
}

bool IsNull(const vm::CValue& v) {
    return v.Kind() == vm::ValueKind::Null;
}
bool IsString(const vm::CValue& v) {
    return v.Kind() == vm::ValueKind::String;
}
bool IsNumber(const vm::CValue& v) {
    return v.Kind() == vm::ValueKind::Number;
}

void Equal(CVumo&, vm::ValueStack* stack) {
    vm::CValue v2 = vm::PopValue(stack);
    vm::CValue v1 = vm::PopValue(stack);
    PushFlag(stack, v1.Equals(v2));
}

}  // namespace

void RegisterValueBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "ToString", ToString);
    RegisterBuiltin(machine, "ToNumber", ToNumber);
    RegisterBuiltin(machine, "InRectangle", InRectangle);
    RegisterBuiltin(machine, "IsNull", Test<IsNull>);
    RegisterBuiltin(machine, "IsString", Test<IsString>);
    RegisterBuiltin(machine, "IsNumber", Test<IsNumber>);
    RegisterBuiltin(machine, "IsArray", Test<HasItems>);
    RegisterBuiltin(machine, "HasMembers", Test<HasMembers>);
    RegisterBuiltin(machine, "IsSomething", Test<IsSomething>);
    RegisterBuiltin(machine, "Equal", Equal);
}

}  // namespace pimlib
