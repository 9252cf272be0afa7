// The value stack helpers that the interpreter and the built-ins share.
#include "vm/ValueStack.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vm {
namespace {

// PushValue pushes a handle to the variable's storage and PopValue hands back that same handle.
// Setting 3 on `popped` is therefore seen through `variable`.
TEST(ValueStackTest, PushValueSharesAndPopValueKeepsSharing) {
    ValueStack stack;
    CValue variable;
    PushValue(&stack, variable);
    CValue popped = PopValue(&stack);
    popped.SetNumber(3);
    EXPECT_EQ(variable.ToNumber(), 3);
    EXPECT_TRUE(stack.empty());
}

TEST(ValueStackTest, PushNumberAndPushStringMakeNewValues) {
    ValueStack stack;
    PushNumber(&stack, 2.5);
    PushString(&stack, "text");
    EXPECT_EQ(PopValue(&stack).ToString(), "text");
    EXPECT_EQ(PopValue(&stack).ToNumber(), 2.5);
}

// Popping an empty stack throws std::runtime_error with exactly this text. The machine later
// reports the same text through GetLastError.
TEST(ValueStackTest, PopOnEmptyStackIsStackUnderflow) {
    ValueStack stack;
    try {
        PopValue(&stack);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Stack underflow");
    }
}

}  // namespace
}  // namespace vm
