// The frame of the built-in functions: how they sit in the function table and how they fail.
#include "runtime/Builtin.h"

#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace pimlib {
namespace {

TEST(BuiltinTest, BuiltinsAreInternalNonEmptyEntriesFoundInAnyCase) {
    SRuntimeRun run;
    for (const char* name : {"sin", "SPLITLINES", "getdatetime", "OnTimer"}) {
        vm::IFunction* function = run.machine->FindFunction(name);
        ASSERT_NE(function, nullptr) << name;
        EXPECT_TRUE(function->IsInternal()) << name;
        EXPECT_FALSE(function->IsEmpty()) << name;
    }
    EXPECT_EQ(run.machine->FindFunction("splitlines")->GetName(), "SplitLines");
}

// A built-in that finds no argument fails its caller at once, silently: no error text, no
// debugger report, no stop request, and the callers up the chain end as well.
TEST(BuiltinTest, AMissingArgumentFailsTheCallChainWithoutAMessage) {
    SRuntimeRun run;
    auto errors = run.RecordErrors();
    ASSERT_TRUE(
        run.Load("call F\npush 1\npopvar $after\n"
                 "function F\nnull\npush 1\npopvar $inF\ncall Len\npush 1\npopvar $afterLen\n"
                 "pushref F\n"));
    EXPECT_FALSE(run.machine->Start());
    EXPECT_EQ(Describe(run.Global("$inF")), "1");
    EXPECT_EQ(Describe(run.Global("$afterLen")), "null");
    EXPECT_EQ(Describe(run.Global("$after")), "null");
    EXPECT_EQ(run.machine->GetLastError(), "");
    EXPECT_TRUE(errors->errors.empty());
    EXPECT_FALSE(run.machine->GetDebugger().stopRequested);
    EXPECT_TRUE(run.platform->calls.empty());
}

// A run limit reached in a built-in and a failed allocation are not silent failures: the run
// ends with their error, reported once, in the function that called the built-in.
TEST(BuiltinTest, RunLimitsAndAllocationFailuresEndTheRunWithTheirError) {
    const struct {
        std::string program;
        std::string error;
    } cases[] = {
        // A text of 32 MiB whose every byte becomes three.
        {"s = \"x\"\nFOR i = 1 TO 25\n  s = s & s\nNEXT\nt = Replace(s, \"x\", \"xyz\")\n", "Text too long"},
        {"x = Sqrt(2)\n", "Out of memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        SRuntimeRun run;
        // Sqrt fails here as any built-in would when memory runs out.
        RegisterBuiltin(*run.machine, "Sqrt", [](CVumo&, vm::ValueStack*) { throw std::bad_alloc(); });
        auto errors = run.RecordErrors();
        const std::string assembly = CompileBasic("$before = 1\n" + c.program + "$after = 1\n");
        ASSERT_TRUE(run.Load(assembly));
        EXPECT_FALSE(run.machine->Start());
        EXPECT_EQ(run.machine->GetLastError(), c.error);
        EXPECT_EQ(errors->errors, std::vector<std::string>{c.error});
        EXPECT_EQ(Describe(run.Global("$before")), "1");
        EXPECT_EQ(Describe(run.Global("$after")), "null");
    }
}

TEST(BuiltinTest, EachCallLeavesExactlyOneValue) {
    SRuntimeRun run;
    // Two built-in calls in a row, then the stack is checked through pops: a third pop would
    // underflow and fail the run.
    ASSERT_TRUE(run.Load("push \"x\"\ncall Len\npush 2\ncall Sqrt\npopvar $b\npopvar $a\n"));
    ASSERT_TRUE(run.machine->Run());
    EXPECT_EQ(Describe(run.Global("$a")), "1");
    EXPECT_EQ(Describe(run.Global("$b")), "1.4142135624");
}

}  // namespace
}  // namespace pimlib
