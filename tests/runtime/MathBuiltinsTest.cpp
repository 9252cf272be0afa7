// The mathematics built-ins, called from programs and checked as a table of cases.
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pimlib {
namespace {

struct Case {
    std::string name;
    std::vector<std::string> arguments;
    std::string expected;
};

TEST(MathBuiltinsTest, Results) {
    const Case cases[] = {
        {"Sin", {"0"}, "0"},
        {"Cos", {"0"}, "1"},
        {"Tan", {"0.5"}, "0.5463024898"},
        {"Asin", {"1"}, "1.5707963268"},
        {"Asin", {"2"}, "-nan(ind)"},
        {"Acos", {"-1"}, "3.1415926536"},
        {"Atan", {"1"}, "0.7853981634"},
        {"Sqrt", {"2"}, "1.4142135624"},
        {"Sqrt", {"-1"}, "-nan(ind)"},
        {"Exp", {"1"}, "2.7182818285"},
        {"Log", {"0"}, "-inf"},
        {"Log", {"-1"}, "-nan(ind)"},
        {"Abs", {"-3.5"}, "3.5"},
        {"Abs", {"\"-2\""}, "2"},
        {"Max", {"3", "3"}, "3"},
        {"Max", {"2", "7"}, "7"},
        {"Max", {"-4", "\"x\""}, "0"},  // a text that is no number counts as 0
        {"Min", {"2", "7"}, "2"},
        {"Min", {"\"nan\"", "1"}, "nan"},  // NaN anywhere gives the first argument
        {"Max", {"1", "\"nan\""}, "1"},
        {"Pi", {}, "3.1415926536"},
        {"Int", {"-2.7"}, "-2"},
        {"Int", {"2.9999"}, "2"},
        {"Int", {"3e9"}, "-2147483648"},
        {"Int", {"-2147483648.5"}, "-2147483648"},
        {"Int", {"\"inf\""}, "-2147483648"},
        {"Int", {"\"7.9\""}, "7"},
        {"Int", {"\"7x\""}, "0"},
        {"Int", {"null"}, "0"},
        {"Round", {"2.5"}, "3"},
        {"Round", {"-2.5"}, "-3"},
        {"Round", {"0.49"}, "0"},
        {"Floor", {"-0.5"}, "-1"},
        {"Ceiling", {"-0.5"}, "-0"},
        {"Ceiling", {"1.2"}, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallBuiltin(c.name, c.arguments), c.expected) << c.name << " " << ::testing::PrintToString(c.arguments);
}

// Sin of Pi()/2 is 1: the argument is taken in radians.
TEST(MathBuiltinsTest, TrigonometryWorksInRadians) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load("call Pi\npush 2\ndiv\ncall Sin\npopvar $r\n"));
    ASSERT_TRUE(run.machine->Run());
    EXPECT_EQ(Describe(run.Global("$r")), "1");
}

TEST(MathBuiltinsTest, RndDrawsMultiplesOfTwoToTheMinus53BelowOne) {
    SRuntimeRun run;
    std::string program = "push 0\npopvar $i\nlabel loop\n"
                          "call Rnd\npopvar $r\n"
                          "pushref $r\npush 1\ngte\nif below\npush 1\npopvar $bad\nlabel below\n"
                          "pushref $r\npush 0\nlt\nif positive\npush 1\npopvar $bad\nlabel positive\n"
                          "pushref $r\npush 9007199254740992\nmul\npush 1\nmod\npush 0\nne\n"
                          "if whole\npush 1\npopvar $bad\nlabel whole\n"
                          "pushref $sum\npushref $r\nplus\npopvar $sum\n"
                          "pushref $i\npush 1\nplus\npopvar $i\npushref $i\npush 2000\nlt\nnot\nif loop\n";
    ASSERT_TRUE(run.Load(program));
    ASSERT_TRUE(run.machine->Run());
    EXPECT_EQ(Describe(run.Global("$bad")), "null");
    // 2000 draws from [0, 1) average close to one half.
    double mean = run.Global("$sum").ToNumber() / 2000;
    EXPECT_GT(mean, 0.4);
    EXPECT_LT(mean, 0.6);
}

}  // namespace
}  // namespace pimlib
