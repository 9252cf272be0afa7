// The mathematics built-ins, called from BASIC programs and checked as a table of cases.
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <string>

namespace pimlib {
namespace {

// One row: a BASIC expression and the text Describe gives for the $result it leaves.
struct Case {
    std::string expression;
    std::string expected;
};

TEST(MathBuiltinsTest, Results) {
    // Int cuts toward zero, and anything outside the 32-bit range, infinity too, becomes
    // -2147483648. A text that is not wholly a number counts as 0. Round takes halves away from
    // zero, and Ceiling(-0.5) keeps the sign of zero.
    const Case cases[] = {
        {"Sin(0)", "0"},
        {"sin(Pi() / 2)", "1"},  // radians, never degrees
        {"Cos(0)", "1"},
        {"Tan(0.5)", "0.5463024898"},
        {"Asin(1)", "1.5707963268"},
        {"Asin(2)", "-nan(ind)"},
        {"Acos(-1)", "3.1415926536"},
        {"Acos(-1.5)", "-nan(ind)"},
        {"Atan(1)", "0.7853981634"},
        {"Sqrt(2)", "1.4142135624"},
        {"Sqrt(-1)", "-nan(ind)"},
        {"Exp(1)", "2.7182818285"},
        {"Log(0)", "-inf"},
        {"Log(-1)", "-nan(ind)"},
        {"Abs(-3.5)", "3.5"},
        {"Abs(\"-2\")", "2"},
        {"Max(3, 3)", "3"},
        {"Max(2, 7)", "7"},
        {"Max(-4, \"x\")", "0"},  // a text that is no number counts as 0
        {"Min(2, 7)", "2"},
        {"Min(\"nan\", 1)", "nan"},  // NaN anywhere gives the first argument
        {"Max(1, \"nan\")", "1"},
        {"Pi()", "3.1415926536"},
        {"Int(-2.7)", "-2"},
        {"Int(2.9999)", "2"},
        {"Int(3000000000)", "-2147483648"},
        {"Int(-2147483648.5)", "-2147483648"},
        {"Int(\"inf\")", "-2147483648"},
        {"Int(\"7.9\")", "7"},
        {"Int(\"7x\")", "0"},
        {"Int(NULL)", "0"},
        {"Round(2.5)", "3"},
        {"Round(-2.5)", "-3"},
        {"Round(0.49)", "0"},
        {"Floor(-0.5)", "-1"},
        {"Ceiling(-0.5)", "-0"},
        {"Ceiling(1.2)", "2"},
    };
    // Evaluate runs each case on a fresh machine, so no case sees another's globals; a failing row
    // prints its expression.
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression;
}

TEST(MathBuiltinsTest, RndDrawsMultiplesOfTwoToTheMinus53BelowOne) {
    SRuntimeRun run;
    // 9007199254740992 is 2^53, so a nonzero (r * 2^53) % 1 marks a draw that is no multiple of
    // 2^-53. Out-of-range draws are counted in $bad as well.
    ASSERT_TRUE(
        run.Load(CompileBasic("$sum = 0\n"
                              "$bad = 0\n"
                              "FOR i = 1 TO 2000\n"
                              "  r = Rnd()\n"
                              "  IF r >= 1 OR r < 0 OR (r * 9007199254740992) % 1 <> 0 THEN\n"
                              "    $bad = $bad + 1\n"
                              "  END IF\n"
                              "  $sum = $sum + r\n"
                              "NEXT\n")));
    ASSERT_TRUE(run.machine->Run());
    EXPECT_EQ(Describe(run.Global("$bad")), "0");
    // 2000 draws from [0, 1) average close to one half.
    double mean = run.Global("$sum").ToNumber() / 2000;
    EXPECT_GT(mean, 0.4);
    EXPECT_LT(mean, 0.6);
}

}  // namespace
}  // namespace pimlib
