// Built-in functions as entries of the machine's function table: CInternalFunction wraps one
// callback, and the argument and result helpers give every callback the same frame.
#include "runtime/Builtin.h"

#include "lib/IntConversion.h"
#include "runtime/RunTimeErrorReport.h"
#include "runtime/Vumo.h"
#include "vm/RunLimits.h"

#include <memory>
#include <new>
#include <utility>

namespace pimlib {
namespace {

class CInternalFunction : public vm::IFunction {
public:
    CInternalFunction(std::string name, CVumo& owner, BuiltinCallback callback)
        : name(std::move(name)), owner(owner), callback(callback) {}

    std::string GetName() const override { return name; }

    // Runs the callback on the caller's stack. No call frame is pushed, so a built-in never
    // shows in the debugger's frames. An exception (a stack underflow, a bad argument) fails the
    // call without a debugger report or a last error; only the error output tells of it, in the
    // calling function. A run limit reached and a failed allocation go on to the calling
    // function, which ends the run with their error.
    bool Execute(vm::CVirtualMachine*, vm::ValueStack* stack, vm::CallFrameStack* frames) override {
        try {
            callback(owner, stack);
            return true;
        } catch (const vm::CRunLimitError&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            ReportRunTimeError(*frames, name + " failed");
            return false;
        }
    }

    bool IsInternal() const override { return true; }
    bool IsEmpty() const override { return false; }

private:
    std::string name;
    CVumo& owner;
    BuiltinCallback callback;
};

}  // namespace

void RegisterBuiltin(CVumo& owner, const std::string& name, BuiltinCallback callback) {
    owner.AddFunction(std::make_shared<CInternalFunction>(name, owner, callback));
}

double TakeNumber(vm::ValueStack* stack) {
    return vm::PopValue(stack).ToNumber();
}

std::string TakeText(vm::ValueStack* stack) {
    return vm::PopValue(stack).ToString();
}

int32_t TakeInt(vm::ValueStack* stack) {
    return lib::TruncateToInt32(TakeNumber(stack));
}

vm::CValue NumberKey(double number) {
    vm::CValue key;
    key.SetNumber(number);
    return key;
}

bool HasMembers(const vm::CValue& value) {
    const auto* members = value.PeekMembers();
    return members && !members->empty();
}

bool HasItems(const vm::CValue& value) {
    const auto* items = value.PeekItems();
    return items && !items->empty();
}

bool IsSomething(const vm::CValue& value) {
    return !value.IsNull() || HasMembers(value) || HasItems(value);
}

void PushNull(vm::ValueStack* stack) {
    stack->emplace_back(true);
}

void PushFlag(vm::ValueStack* stack, bool flag) {
    vm::PushNumber(stack, flag ? 1 : 0);
}

}  // namespace pimlib
