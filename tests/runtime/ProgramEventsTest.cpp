// Program events: which handlers get event objects, and how events reach them through the
// recording platform's scripted event loop.
#include "runtime/ProgramEvents.h"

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

const char* const kKeyboardHandler =
    "function onkeyboard\nnull\npopvar char\n"
    "pushref $keys\npushref char\nconcat\npush \"|\"\nconcat\npopvar $keys\npushref onkeyboard\n";

const char* const kTimerHandler =
    "function OnTimer\nnull\npushref $ticks\npush 1\nplus\npopvar $ticks\npushref OnTimer\n";

TEST(ProgramEventsTest, EventsReachTheHandlersWithTheirArgumentsInOrder) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load(std::string("push \"main;\"\npopvar $log\n") + kMouseDownHandler + kKeyboardHandler +
                         kTimerHandler));
    run.platform->script = {CFakePlatform::MouseDown(5, 7), CFakePlatform::Key("a"), CFakePlatform::Timer(),
                            CFakePlatform::MouseDown(-1.5, 1e6), CFakePlatform::Key("VK_ENTER"),
                            CFakePlatform::Timer(), CFakePlatform::MouseUp(1, 1), CFakePlatform::Size()};
    EXPECT_TRUE(run.machine->Start());
    EXPECT_EQ(Describe(run.Global("$log")), "\"main;5:7;-1.5:1000000;\"");
    EXPECT_EQ(Describe(run.Global("$keys")), "\"a|VK_ENTER|\"");
    EXPECT_EQ(Describe(run.Global("$ticks")), "2");
    // Events without a handler of the program's own are not delivered.
    EXPECT_TRUE(run.platform->CallsOf("Fire MouseUp").empty());
    EXPECT_TRUE(run.platform->CallsOf("Fire Size").empty());
}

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
    // OnSize does something; OnKeyboard only binds its parameter; OnTimer has no code at all;
    // the mouse handlers are the built-in defaults.
    ASSERT_TRUE(run.Load("function OnSize\nnull\npush 1\npopvar $sized\npushref OnSize\n"
                         "function OnKeyboard\nnull\npopvar char\npushref OnKeyboard\n"
                         "function OnTimer\n"));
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
    EXPECT_EQ(CallBuiltin("OnMouseMove", {"1", "2"}), "null");
    EXPECT_EQ(CallBuiltin("OnMouseDrag", {"1", "2"}), "null");
    EXPECT_EQ(CallBuiltin("OnKeyboard", {"\"a\""}), "null");
    EXPECT_EQ(CallBuiltin("OnTimer", {}), "null");
    EXPECT_EQ(CallBuiltin("OnSize", {}), "null");
    EXPECT_EQ(CallBuiltin("OnMouseDown", {"1"}), "failed");  // one argument short
}

}  // namespace
}  // namespace pimlib
