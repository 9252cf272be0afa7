// The machine object: its function table, Run and CallFunction.
#include "vm/VirtualMachine.h"

#include <gtest/gtest.h>

#include "TestMachine.h"

namespace vm::test {
namespace {

using Texts = std::vector<std::string>;

// The table ignores case when matching names: the second add replaces the function but keeps the
// first key's spelling "Print", and lookup in any case returns `second`.
TEST(VirtualMachineTest, AddFunctionReplacesAnyCaseAndKeepsTheKey) {
    CVirtualMachine machine;
    auto first = std::make_shared<CRecordingFunction>("Print", 0);
    auto second = std::make_shared<CRecordingFunction>("PRINT", 0);
    machine.AddFunction(first);
    machine.AddFunction(second);
    ASSERT_EQ(machine.GetFunctions().size(), 1u);
    EXPECT_EQ(machine.GetFunctions().begin()->first, "Print");
    EXPECT_EQ(machine.FindFunction("print"), second.get());
}

// The call site finds `hook` again on the second run, so each function records exactly one call.
TEST(VirtualMachineTest, CallSitesSeeAFunctionReplacedBetweenRuns) {
    CTestMachine machine;
    machine.Load({"call Hook", "pop"});
    auto before = std::make_shared<CRecordingFunction>("Hook", 0);
    machine.AddFunction(before);
    EXPECT_TRUE(machine.Run());
    auto after = std::make_shared<CRecordingFunction>("hook", 0);
    machine.AddFunction(after);
    EXPECT_TRUE(machine.Run());
    EXPECT_EQ(before->calls.size(), 1u);
    EXPECT_EQ(after->calls.size(), 1u);
}

TEST(VirtualMachineTest, CallFunctionRunsOnFreshOrGivenStacks) {
    CTestMachine machine;
    // `twice` pops its argument into n and leaves n times 2. CallFunction matches the name in any
    // case and, given a stack holding 21, leaves 42 on it.
    machine.Load({"function twice", "null", "popvar n", "pushref n", "push 2", "mul", "popvar twice", "pushref twice"});
    ValueStack stack;
    PushNumber(&stack, 21);
    EXPECT_TRUE(machine.CallFunction("Twice", &stack, nullptr));
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.back().ToNumber(), 42);
    // With no stack given, a fresh empty one is used, so popping the argument underflows and the
    // error text is kept.
    EXPECT_FALSE(machine.CallFunction("twice", nullptr, nullptr));  // nothing to pop
    EXPECT_EQ(machine.GetLastError(), "Stack underflow");
}

TEST(VirtualMachineTest, CallFunctionOfAnUnknownNameFailsAndAddsNoEntry) {
    CTestMachine machine;
    const std::size_t before = machine.GetFunctions().size();
    // An unknown name fails with this message and does not add a table entry.
    EXPECT_FALSE(machine.CallFunction("nothing", nullptr, nullptr));
    EXPECT_EQ(machine.GetFunctions().size(), before);
    EXPECT_EQ(machine.GetLastError(), "Function nothing does not exist");
}

TEST(VirtualMachineTest, EachRunAndCallStartsWithoutAnEarlierStop) {
    CTestMachine machine;
    machine.Load({"push 1", "call Out"});
    // A stop requested before Run or CallFunction is cleared when each starts, so both run to the
    // end. An empty name runs the main program, giving the second "1".
    machine.GetDebugger().stopRequested = true;
    EXPECT_TRUE(machine.Run());
    machine.GetDebugger().stopRequested = true;
    EXPECT_TRUE(machine.CallFunction("", nullptr, nullptr));
    EXPECT_EQ(machine.Output(), (Texts{"1", "1"}));
}

TEST(VirtualMachineTest, GlobalsLastAcrossRuns) {
    CTestMachine machine;
    machine.Load({"pushref $count", "push 1", "plus", "popvar $count", "pushref $count", "push 0", "plus", "call Out"});
    // The `$count` global keeps its value between runs, so the two runs print 1 and then 2.
    EXPECT_TRUE(machine.Run());
    EXPECT_TRUE(machine.Run());
    EXPECT_EQ(machine.Output(), (Texts{"1", "2"}));
}

}  // namespace
}  // namespace vm::test
