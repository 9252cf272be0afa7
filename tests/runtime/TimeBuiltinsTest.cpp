// The time built-ins: the run's clock, the local date and time, and the pause.
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace pimlib {
namespace {

double RunForNumber(SRuntimeRun& run, const std::string& program, const std::string& global) {
    EXPECT_TRUE(run.Load(program));
    EXPECT_TRUE(run.machine->Run());
    return run.Global(global).ToNumber();
}

TEST(TimeBuiltinsTest, GetTimeCountsSecondsSinceTheMachineWasMade) {
    SRuntimeRun run;
    double first = RunForNumber(run, "call GetTime\npopvar $t\n", "$t");
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 60);  // "close to 0": far below a minute however slow the machine
    // Millisecond steps: a thousand times the time is a whole number.
    double thousandths = first * 1000;
    EXPECT_DOUBLE_EQ(thousandths, static_cast<double>(static_cast<long long>(thousandths + 0.5)));
}

// Sleep really waits, measured on the same kind of clock, and GetTime grows by the pause.
TEST(TimeBuiltinsTest, SleepWaitsAtLeastTheGivenTime) {
    SRuntimeRun run;
    auto before = std::chrono::steady_clock::now();
    double span = RunForNumber(run, "call GetTime\npopvar $a\npush 0.2\ncall Sleep\npopvar $s\n"
                                    "call GetTime\npushref $a\nminus\npopvar $span\n", "$span");
    auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_GE(span, 0.2);
    EXPECT_TRUE(run.Global("$s").IsNull());
}

TEST(TimeBuiltinsTest, SleepReturnsAtOnceForZeroNegativeAndNaN) {
    for (const char* seconds : {"0", "-5", "\"nan\"", "\"-inf\""})
        EXPECT_EQ(CallBuiltin("Sleep", {seconds}), "null") << seconds;
}

TEST(TimeBuiltinsTest, GetDateTimeGivesTheLocalDateAndTimeAsMembers) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load("call GetDateTime\npopvar $d\n"));
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(run.machine->Run());
    std::time_t after = std::time(nullptr);
    vm::CValue& d = run.Global("$d");
    std::tm local{};
    localtime_r(&before, &local);
    if (std::time_t(before) != after)
        GTEST_SKIP() << "the second changed during the call";
    EXPECT_EQ(d.Member("YEAR").ToNumber(), local.tm_year + 1900);
    EXPECT_EQ(d.Member("month").ToNumber(), local.tm_mon + 1);
    EXPECT_EQ(d.Member("day").ToNumber(), local.tm_mday);
    EXPECT_EQ(d.Member("weekday").ToNumber(), local.tm_wday + 1);
    EXPECT_EQ(d.Member("hours").ToNumber(), local.tm_hour);
    EXPECT_EQ(d.Member("minutes").ToNumber(), local.tm_min);
    EXPECT_EQ(d.Member("seconds").ToNumber(), local.tm_sec);
    EXPECT_EQ(d.GetMembers()->size(), 7u);
    EXPECT_TRUE(d.IsNull());
}

}  // namespace
}  // namespace pimlib
