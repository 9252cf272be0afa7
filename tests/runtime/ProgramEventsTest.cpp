// Program events: which handlers get event objects, and how events reach them through the
// recording platform's scripted event loop.
#include "runtime/ProgramEvents.h"

#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pimlib {
namespace {

using Event = CFakePlatform::SEvent;

// OnMouseDown appends "x:" to $log, fails with a run-time error when x is 2, and otherwise
// appends "y;". Its debug lines make it consult the stop request, so a stop left over from an
// error would end the next delivery at once.
const char* const kMouseDownHandler =
    "function OnMouseDown\n"
    "debug_file events.bas\n"
    "debug_line 10\n"
    "null\n"
    "popvar y\n"
    "popvar x\n"
    "pushref $log\npushref x\nconcat\npush \":\"\nconcat\npopvar $log\n"
    "pushref x\npush 2\neq\nif fine\n"
    "goto missing\n"
    "label fine\n"
    "pushref $log\npushref y\nconcat\npush \";\"\nconcat\npopvar $log\n"
    "pushref OnMouseDown\n";

TEST(ProgramEventsTest, EventsReachTheHandlersWithTheirArgumentsInOrder) {
    SRuntimeRun run;
    ASSERT_TRUE(
        run.Load(CompileBasic("$log = \"main;\"\n"
                              "FUNCTION OnMouseDown(x, y)\n"
                              "  $log = $log & x & \":\" & y & \";\"\n"
                              "END FUNCTION\n"
                              "FUNCTION OnKeyboard(char)\n"
                              "  $keys = $keys & char & \"|\"\n"
                              "END FUNCTION\n"
                              "FUNCTION OnTimer()\n"
                              "  $ticks = $ticks + 1\n"
                              "END FUNCTION\n")));
    run.platform->script = {CFakePlatform::MouseDown(5, 7),      CFakePlatform::Key("a"),        CFakePlatform::Timer(),
                            CFakePlatform::MouseDown(-1.5, 1e6), CFakePlatform::Key("VK_ENTER"), CFakePlatform::Timer(),
                            CFakePlatform::MouseUp(1, 1),        CFakePlatform::Size()};
    EXPECT_TRUE(run.machine->Start());
    EXPECT_EQ(Describe(run.Global("$log")), "\"main;5:7;-1.5:1000000;\"");
    EXPECT_EQ(Describe(run.Global("$keys")), "\"a|VK_ENTER|\"");
    EXPECT_EQ(Describe(run.Global("$ticks")), "2");
    // Events without a handler of the program's own are not delivered.
    EXPECT_TRUE(run.platform->CallsOf("Fire MouseUp").empty());
    EXPECT_TRUE(run.platform->CallsOf("Fire Size").empty());
}

// A run-time error (a runaway recursion) and a failed built-in (Mid outside the text) each end
// only the delivery they happen in.
TEST(ProgramEventsTest, ErrorsInAProgramsHandlerEndOnlyThatDelivery) {
    SRuntimeRun run;
    auto errors = run.RecordErrors();
    ASSERT_TRUE(
        run.Load(CompileBasic("FUNCTION Forever(n)\n"
                              "  Forever = Forever(n + 1)\n"
                              "END FUNCTION\n"
                              "FUNCTION OnKeyboard(char)\n"
                              "  $log = $log & char\n"
                              "  IF char = \"r\" THEN\n"
                              "    x = Forever(0)\n"
                              "  END IF\n"
                              "  IF char = \"m\" THEN\n"
                              "    x = Mid(\"\", 5, 1)\n"
                              "  END IF\n"
                              "  $log = $log & \";\"\n"
                              "END FUNCTION\n")));
    for (const char* key : {"a", "r", "b", "m", "c"}) run.platform->script.push_back(CFakePlatform::Key(key));
    EXPECT_TRUE(run.machine->Start());
    EXPECT_EQ(Describe(run.Global("$log")), "\"a;rb;mc;\"");
    EXPECT_EQ(errors->errors, std::vector<std::string>{"Stack overflow"});
}

// The same in AssemblyProgram form with debug lines, whose checks would end a delivery at once
// if the stop request left by the error were not cleared before the next one.
TEST(ProgramEventsTest, AnErrorEndsOnlyThatDeliveryAndLaterEventsArriveAsBefore) {
    SRuntimeRun run;
    auto errors = run.RecordErrors();
    ASSERT_TRUE(run.Load(std::string(kMouseDownHandler)));
    run.platform->script = {CFakePlatform::MouseDown(1, 10), CFakePlatform::MouseDown(2, 20),
                            CFakePlatform::MouseDown(3, 30)};
    EXPECT_TRUE(run.machine->Start());
    EXPECT_EQ(Describe(run.Global("$log")), "\"1:10;2:3:30;\"");
    EXPECT_EQ(errors->errors, std::vector<std::string>{"Incorrect label found in assembly code"});
    EXPECT_NE(run.platform->onMouseDown, nullptr);
}

TEST(ProgramEventsTest, OnlyTheProgramsOwnNonEmptyHandlersGetEventObjects) {
    SRuntimeRun run;
    // OnSize does something; OnKeyboard only binds its parameter and OnTimer has an empty body;
    // the mouse handlers stay the built-in defaults.
    ASSERT_TRUE(
        run.Load(CompileBasic("FUNCTION OnSize()\n  $sized = 1\nEND FUNCTION\n"
                              "FUNCTION OnKeyboard(char)\nEND FUNCTION\n"
                              "FUNCTION ontimer()\nEND FUNCTION\n")));
    InstallEventHandlers(*run.machine);
    const IPimImpl& platform = *run.platform;
    EXPECT_NE(platform.onSize, nullptr);
    EXPECT_EQ(platform.onKeyboard, nullptr);
    EXPECT_EQ(platform.onTimer, nullptr);
    EXPECT_EQ(platform.onMouseDown, nullptr);
    EXPECT_EQ(platform.onMouseUp, nullptr);
    EXPECT_EQ(platform.onMouseMove, nullptr);
    EXPECT_EQ(platform.onMouseDrag, nullptr);
}

TEST(ProgramEventsTest, DefaultHandlersTakeTheirArgumentsAndGiveNull) {
    for (const char* call : {"OnMouseMove(1, 2)", "OnMouseDrag(1, 2)", "OnMouseDown(1, 2)", "OnMouseUp(1, 2)",
                             "OnKeyboard(\"a\")", "OnTimer()", "OnSize()"})
        EXPECT_EQ(Evaluate(call), "null") << call;
    EXPECT_EQ(CallBuiltin("OnMouseDown", {"1"}), "failed");  // one argument short
}

}  // namespace
}  // namespace pimlib
