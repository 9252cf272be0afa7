// The time built-ins: the run's clock, the local date and time, and the pause.
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace pimlib {
namespace {

TEST(TimeBuiltinsTest, GetTimeCountsSecondsSinceTheMachineWasMadeInMillisecondSteps) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load(CompileBasic("$t = GetTime()")));
    ASSERT_TRUE(run.machine->Run());
    double seconds = run.Global("$t").ToNumber();
    EXPECT_GE(seconds, 0);
    EXPECT_LT(seconds, 60);  // "close to 0": far below a minute however slow the machine
    double thousandths = seconds * 1000;
    EXPECT_NEAR(thousandths, std::round(thousandths), 1e-6);
}

// Sleep really waits, measured on the same kind of clock, and GetTime grows by the pause. GetTime
// counts whole milliseconds divided by 1000, so its difference is compared in whole milliseconds:
// a difference of 200 ms can come out a hair below 0.2.
TEST(TimeBuiltinsTest, SleepWaitsAtLeastTheGivenTime) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load(CompileBasic("a = GetTime()\n$s = Sleep(0.2)\n$span = GetTime() - a\n")));
    auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.machine->Run());
    auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_GE(std::lround(run.Global("$span").ToNumber() * 1000), 200);
    EXPECT_TRUE(run.Global("$s").IsNull());
}

TEST(TimeBuiltinsTest, SleepReturnsAtOnceForZeroNegativeAndNaN) {
    for (const char* call : {"Sleep(0)", "Sleep(-5)", "Sleep(\"nan\")", "Sleep(\"-inf\")"})
        EXPECT_EQ(Evaluate(call), "null") << call;
}

TEST(TimeBuiltinsTest, GetDateTimeGivesTheLocalDateAndTimeAsMembers) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load(CompileBasic("$d = GetDateTime()\n$year = $d.YEAR\n")));
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(run.machine->Run());
    if (std::time(nullptr) != before) GTEST_SKIP() << "the second changed during the call";
    std::tm local{};
    localtime_r(&before, &local);
    vm::CValue& d = run.Global("$d");
    EXPECT_EQ(run.Global("$year").ToNumber(), local.tm_year + 1900);  // members ignore case
    EXPECT_EQ(d.Member("month").ToNumber(), local.tm_mon + 1);
    EXPECT_EQ(d.Member("day").ToNumber(), local.tm_mday);
    EXPECT_EQ(d.Member("weekday").ToNumber(), local.tm_wday + 1);  // 1 = Sunday
    EXPECT_EQ(d.Member("hours").ToNumber(), local.tm_hour);
    EXPECT_EQ(d.Member("minutes").ToNumber(), local.tm_min);
    EXPECT_EQ(d.Member("seconds").ToNumber(), local.tm_sec);
    EXPECT_EQ(d.GetMembers()->size(), 7u);
    EXPECT_TRUE(d.IsNull());
}

}  // namespace
}  // namespace pimlib
