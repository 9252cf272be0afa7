// The conversion and value built-ins, called from programs and checked as tables of cases.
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

TEST(ValueBuiltinsTest, ConversionsAndRectangles) {
    const Case cases[] = {
        {"ToNumber", {"\"1e3\""}, "1000"},
        {"ToNumber", {"\"12abc\""}, "0"},
        {"ToNumber", {"\" 12\""}, "12"},
        {"ToNumber", {"null"}, "0"},
        {"ToString", {"0.5"}, "\"0.5\""},
        {"ToString", {"1e20"}, "\"100000000000000000000\""},
        {"ToString", {"null"}, "\"\""},
        {"ToString", {"\"x\""}, "\"x\""},
        {"InRectangle", {"10", "10", "0", "0", "10", "20"}, "0"},  // right edge
        {"InRectangle", {"0", "0", "10", "10", "0", "0"}, "1"},    // corners swapped, top-left edge
        {"InRectangle", {"5", "19.9", "0", "0", "10", "20"}, "1"},
        {"InRectangle", {"5", "20", "0", "0", "10", "20"}, "0"},   // bottom edge
        {"InRectangle", {"5", "5", "5", "0", "5", "20"}, "0"},     // zero width
        {"InRectangle", {"\"nan\"", "5", "0", "0", "10", "20"}, "0"},
        {"InRectangle", {"5", "5", "0", "0", "\"nan\"", "20"}, "0"},
        {"InRectangle", {"-1", "-1", "0", "0", "-10", "-10"}, "1"},
        {"IsNull", {"null"}, "1"},
        {"IsNull", {"0"}, "0"},
        {"IsString", {"\"\""}, "1"},
        {"IsString", {"1"}, "0"},
        {"IsNumber", {"1"}, "1"},
        {"IsNumber", {"\"1\""}, "0"},
        {"IsArray", {"null"}, "0"},
        {"HasMembers", {"\"x\""}, "0"},
        {"IsSomething", {"null"}, "0"},
        {"IsSomething", {"\"\""}, "1"},
        {"IsSomething", {"0"}, "1"},
        {"Equal", {"1", "\"1\""}, "0"},
        {"Equal", {"0", "\"-0\""}, "0"},
        {"Equal", {"nan", "nan"}, "0"},
        {"Equal", {"\"nan\"", "\"nan\""}, "1"},  // texts
        {"Equal", {"null", "null"}, "1"},
        {"Equal", {"\"a\"", "\"a\""}, "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallBuiltin(c.name, c.arguments), c.expected) << c.name << " " << ::testing::PrintToString(c.arguments);
}

// The tests of contents on values built with members and items; none of them creates a map.
TEST(ValueBuiltinsTest, ContentTestsLookAtMembersAndItemsWithoutCreatingThem) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load(
        // $t: a text with a member; $a: an array; $n: a plain null
        "push \"x\"\npopvar $t\npushref $t\npushmemberref m\npush 1\nassign\n"
        "pushref $a\npush 1\npusharrayitemref\npush 2\nassign\n"
        "pushref $t\ncall IsString\npopvar $tString\npushref $t\ncall HasMembers\npopvar $tMembers\n"
        "pushref $t\ncall IsArray\npopvar $tArray\npushref $a\ncall IsArray\npopvar $aArray\n"
        "pushref $a\ncall IsNull\npopvar $aNull\npushref $a\ncall IsSomething\npopvar $aSomething\n"
        "pushref $n\ncall IsNull\npopvar $nNull\npushref $n\ncall IsArray\npopvar $nArray\n"
        "pushref $n\ncall IsSomething\npopvar $nSomething\npushref $n\ncall HasMembers\npopvar $nMembers\n"));
    ASSERT_TRUE(run.machine->Run());
    const std::pair<const char*, const char*> expected[] = {
        {"$tString", "1"}, {"$tMembers", "1"}, {"$tArray", "0"}, {"$aArray", "1"}, {"$aNull", "1"},
        {"$aSomething", "1"}, {"$nNull", "1"}, {"$nArray", "0"}, {"$nSomething", "0"}, {"$nMembers", "0"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Describe(run.Global(name)), value) << name;
    EXPECT_EQ(run.Global("$n").storage->members.Peek(), nullptr);
    EXPECT_EQ(run.Global("$n").storage->items.Peek(), nullptr);
}

TEST(ValueBuiltinsTest, EqualComparesDeeply) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load(
        "pushref $a\npushmemberref x\npush 1\nassign\npushref $b\npushmemberref x\npush 1\nassign\n"
        "pushref $c\npushmemberref X\npush 1\nassign\n"
        "pushref $a\npushref $b\ncall Equal\npopvar $ab\n"
        "pushref $a\npushref $c\ncall Equal\npopvar $ac\n"
        "pushref $b\npushmemberref x\npush 2\nassign\n"
        "pushref $a\npushref $b\ncall Equal\npopvar $changed\n"));
    ASSERT_TRUE(run.machine->Run());
    EXPECT_EQ(Describe(run.Global("$ab")), "1");
    EXPECT_EQ(Describe(run.Global("$ac")), "0");  // member names compared with their case
    EXPECT_EQ(Describe(run.Global("$changed")), "0");
}

}  // namespace
}  // namespace pimlib
