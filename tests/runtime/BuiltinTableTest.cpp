// The two halves of the built-in function table agree: every function the compiler declares is
// registered in the runtime under the same name (compared without regard to case), and takes
// exactly as many arguments as the declaration lists.
#include "compiler/BuiltinDeclarations.h"
#include "lib/Text.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace pimlib {
namespace {

// Declared built-ins whose runtime half has not landed yet. Registering one makes this test
// fail until its name is taken out of here.
const std::set<std::string, lib::iccmp> kNotYetRegistered = {};

// The size of the table on both sides.
constexpr size_t kBuiltinCount = 103;

// Built-ins that cannot be called here: Quit ends the process (its own death test below).
const std::set<std::string, lib::iccmp> kNotCalled = {"Quit"};

// Number arguments of 0 except where a built-in needs something else to succeed: Mid's start
// counts from 1.
vm::ValueStack Arguments(const std::string& name, uint64_t count) {
    vm::ValueStack stack;
    for (uint64_t i = 0; i < count; ++i)
        vm::PushNumber(&stack, lib::iccmp{}(name, "Mid") || lib::iccmp{}("Mid", name) ? 0 : 1);
    return stack;
}

TEST(BuiltinTableTest, EveryDeclaredBuiltinIsRegisteredWithItsArgumentCount) {
    ASSERT_EQ(basic::GetBuiltinFunctions().size(), kBuiltinCount);
    SRuntimeRun run;
    // Stored-value built-ins write the settings file: keep it in a folder of this test.
    auto folder = std::filesystem::temp_directory_path() / ("brambly-table-" + std::to_string(::getpid()));
    run.platform->settingsPath = (folder / "settings.ini").string();

    for (const basic::SFunctionInfo& declared : basic::GetBuiltinFunctions()) {
        const std::string& name = declared.name;
        vm::IFunction* function = run.machine->FindFunction(name);
        if (kNotYetRegistered.contains(name)) {
            EXPECT_EQ(function, nullptr) << name << " is registered now: remove it from kNotYetRegistered";
            continue;
        }
        ASSERT_NE(function, nullptr) << name << " is declared but not registered";
        EXPECT_TRUE(function->IsInternal()) << name;
        if (kNotCalled.contains(name)) continue;

        // With as many arguments as declared, above one value that must stay: it succeeds and
        // leaves that value and exactly one result.
        vm::ValueStack stack;
        vm::PushString(&stack, "below");
        for (vm::CValue& argument : Arguments(name, declared.paramCount)) vm::PushValue(&stack, argument);
        vm::CallFrameStack frames;
        EXPECT_TRUE(function->Execute(run.machine.get(), &stack, &frames)) << name;
        ASSERT_EQ(stack.size(), 2u) << name;
        EXPECT_EQ(stack.front().ToString(), "below") << name;

        // One argument short, it runs out of arguments and fails.
        if (declared.paramCount > 0) {
            vm::ValueStack shortStack = Arguments(name, declared.paramCount - 1);
            EXPECT_FALSE(function->Execute(run.machine.get(), &shortStack, &frames)) << name;
        }
    }
    std::filesystem::remove_all(folder);
}

// Quit, called with its declared arguments (none), ends the process with exit code 0.
TEST(BuiltinTableDeathTest, QuitEndsTheProcess) {
    EXPECT_EXIT(
        {
            SRuntimeRun run;
            vm::ValueStack stack;
            vm::CallFrameStack frames;
            run.machine->FindFunction("Quit")->Execute(run.machine.get(), &stack, &frames);
            std::exit(7);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pimlib
