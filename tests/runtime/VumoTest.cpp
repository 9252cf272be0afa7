// The runtime machine: its drawing state, directives, built-in registration and the start of
// a run, on the recording platform.
#include "runtime/Vumo.h"

#include "lib/CodePages.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pimlib {
namespace {

using Calls = std::vector<std::string>;

// The platform's default font size is set before the machine is built, so a fontSize of 21 shows
// the machine takes it from the platform when it is constructed. Every other field checked here
// has a fixed starting value.
TEST(VumoTest, StartsWithTheDefaultDrawingStateAndThePlatformsFontSize) {
    auto platform = std::make_shared<CFakePlatform>();
    platform->defaultFontSize = 21;
    CVumo machine(platform);
    EXPECT_EQ(machine.fontSize, 21);
    EXPECT_EQ(machine.fontName, "Arial");
    EXPECT_FALSE(machine.bold || machine.italic || machine.underline || machine.strikeout);
    // The four colour channels are checked as one sum, 4 * 255 = 1020, which holds when each
    // channel is 255.
    EXPECT_EQ(machine.colorR + machine.colorG + machine.colorB + machine.colorA, 4 * 255);
    EXPECT_EQ(machine.lineWidth, 1.0);
    EXPECT_EQ(machine.printX, 2.0);
    EXPECT_EQ(machine.printY, 2.0);
    EXPECT_EQ(machine.printTop, 2.0);
}

// Directive names match case-sensitively, so only "#program My Game" sets the title. "#Program
// Wrong" and the #icon and #unknown lines make no other SetTitle call, which leaves exactly one.
TEST(VumoTest, ProgramDirectiveSetsTheTitleAndOthersAreIgnored) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load("#Program Wrong\n#icon 89504E47\n#program My Game\n#unknown x\n"));
    EXPECT_EQ(run.platform->title, "My Game");
    EXPECT_EQ(run.platform->CallsOf("SetTitle"), Calls{"SetTitle My Game"});
}

// The active code page is shared beyond this test, so it is saved first and restored at the end.
// Each case resets it to 1252 before loading, so an expected 1252 means the line left the page
// unchanged.
TEST(VumoTest, CodepageDirectiveSwitchesOnlyForAWholeNumber) {
    const int before = lib::ActiveCodePage();
    struct Case {
        std::string line;
        int expected;
    };
    const Case cases[] = {
        {"#codepage 1250", 1250},   {"#codepage 1251x", 1252},  // not wholly a number: no change
        {"#codepage", 1252},                                    // the operand is the line itself
        {"#codepage 1249", 1252},                               // not a page
        {"#codepage  +1251", 1251},                             // sign and blanks accepted
        {"#Codepage 1250", 1252},                               // directive names are case-sensitive
    };
    for (const Case& c : cases) {
        lib::SetCodePage(1252);
        SRuntimeRun run;
        // Load's result is not checked, because the test cares only about the page each line
        // leaves behind.
        run.Load(c.line);
        EXPECT_EQ(lib::ActiveCodePage(), c.expected) << c.line;
    }
    lib::SetCodePage(before);
}

// Start returns whatever the platform's message loop returns, tried with both true and false. By
// then the main program has stored 1 in $ran, and Present is called before RunMessageLoop with no
// other platform call.
TEST(VumoTest, StartRunsTheMainProgramThenPresentsAndRunsTheEventLoop) {
    for (bool loopResult : {true, false}) {
        SRuntimeRun run;
        run.platform->loopResult = loopResult;
        ASSERT_TRUE(run.Load("push 1\npopvar $ran\n"));
        EXPECT_EQ(run.machine->Start(), loopResult);
        EXPECT_EQ(Describe(run.Global("$ran")), "1");
        EXPECT_EQ(run.platform->calls, (Calls{"Present", "RunMessageLoop"}));
    }
}

// The unknown label is only found when the goto runs. So Load succeeds, while Start returns false
// without calling Present or RunMessageLoop, and the error reaches the recorder once.
TEST(VumoTest, AFailingMainProgramNeitherPresentsNorRunsTheLoop) {
    SRuntimeRun run;
    auto errors = run.RecordErrors();
    ASSERT_TRUE(run.Load("goto nowhere\n"));
    EXPECT_FALSE(run.machine->Start());
    EXPECT_TRUE(run.platform->calls.empty());
    EXPECT_EQ(errors->errors, Calls{"Incorrect label found in assembly code"});
}

// The program's LEN is reached by the lowercase call len and returns 42, the value it stores in
// its own name and pushes last, instead of the built-in length of "abc". FindFunction then returns
// this non-internal function.
TEST(VumoTest, AProgramFunctionReplacesTheBuiltinOfTheSameName) {
    SRuntimeRun run;
    ASSERT_TRUE(
        run.Load("push \"abc\"\ncall len\npopvar $r\n"
                 "function LEN\nnull\npopvar s\npush 42\npopvar LEN\npushref LEN\n"));
    ASSERT_TRUE(run.machine->Run());
    EXPECT_EQ(Describe(run.Global("$r")), "42");
    EXPECT_FALSE(run.machine->FindFunction("Len")->IsInternal());
}

}  // namespace
}  // namespace pimlib
