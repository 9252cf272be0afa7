// The conversion and value built-ins, called from BASIC programs and checked as tables of cases.
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace pimlib {
namespace {

struct Case {
    std::string expression;
    std::string expected;
};

TEST(ValueBuiltinsTest, ConversionsAndRectangles) {
    const Case cases[] = {
        {"ToNumber(\"1e3\")", "1000"},
        {"ToNumber(\"12abc\")", "0"},
        {"ToNumber(\" 12\")", "12"},
        {"ToNumber(NULL)", "0"},
        {"ToString(0.5)", "\"0.5\""},
        {"ToString(1 / 3)", "\"0.3333333333\""},
        {"ToString(NULL)", "\"\""},
        {"ToString(\"x\")", "\"x\""},
        {"InRectangle(10, 10, 0, 0, 10, 20)", "0"},  // right edge
        {"InRectangle(0, 0, 10, 10, 0, 0)", "1"},    // corners swapped, top-left edge
        {"InRectangle(5, 19.9, 0, 0, 10, 20)", "1"},
        {"InRectangle(5, 20, 0, 0, 10, 20)", "0"},  // bottom edge
        {"InRectangle(5, 5, 5, 0, 5, 20)", "0"},    // zero width
        {"InRectangle(\"nan\", 5, 0, 0, 10, 20)", "0"},
        {"InRectangle(5, 5, 0, 0, \"nan\", 20)", "0"},
        {"InRectangle(-1, -1, 0, 0, -10, -10)", "1"},
        {"IsNull(NULL)", "1"},
        {"IsNull(0)", "0"},
        {"IsString(\"\")", "1"},
        {"IsString(1)", "0"},
        {"IsNumber(1)", "1"},
        {"IsNumber(\"1\")", "0"},
        {"IsArray(NULL)", "0"},
        {"HasMembers(\"x\")", "0"},
        {"IsSomething(NULL)", "0"},
        {"IsSomething(\"\")", "1"},
        {"IsSomething(0)", "1"},
        {"Equal(1, \"1\")", "0"},
        {"Equal(Sqrt(-1), Sqrt(-1))", "0"},  // NaN equals nothing
        {"Equal(\"nan\", \"nan\")", "1"},    // texts
        {"Equal(NULL, NULL)", "1"},
        {"Equal(\"a\", \"a\")", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression;
}

// The tests of contents on values built with members and items; none of them creates a map.
TEST(ValueBuiltinsTest, ContentTestsLookAtMembersAndItemsWithoutCreatingThem) {
    SRuntimeRun run;
    ASSERT_TRUE(run.Load(CompileBasic(
        "t = \"x\"\nt.m = 1\na[1] = 2\nn = NULL\n"
        "$tString = IsString(t)\n$tMembers = HasMembers(t)\n$tArray = IsArray(t)\n"
        "$aArray = IsArray(a)\n$aNull = IsNull(a)\n$aSomething = IsSomething(a)\n"
        "$nNull = IsNull(n)\n$nArray = IsArray(n)\n$nSomething = IsSomething(n)\n$nMembers = HasMembers(n)\n"
        "$n = n\n")));
    ASSERT_TRUE(run.machine->Run());
    const std::pair<const char*, const char*> expected[] = {
        {"$tString", "1"},    {"$tMembers", "1"}, {"$tArray", "0"}, {"$aArray", "1"},     {"$aNull", "1"},
        {"$aSomething", "1"}, {"$nNull", "1"},    {"$nArray", "0"}, {"$nSomething", "0"}, {"$nMembers", "0"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(Describe(run.Global(name)), value) << name;
    EXPECT_EQ(run.Global("$n").PeekMembers(), nullptr);
    EXPECT_EQ(run.Global("$n").PeekItems(), nullptr);
}

TEST(ValueBuiltinsTest, EqualComparesDeeply) {
    SRuntimeRun run;
    ASSERT_TRUE(
        run.Load(CompileBasic("a.x = 1\nb.x = 1\nc.X = 1\n"
                              "$ab = Equal(a, b)\n$ac = Equal(a, c)\n"
                              "b.x = 2\n$changed = Equal(a, b)\n"
                              "d[1] = \"p\"\ne[1] = \"p\"\n$de = Equal(d, e)\n")));
    ASSERT_TRUE(run.machine->Run());
    EXPECT_EQ(Describe(run.Global("$ab")), "1");
    EXPECT_EQ(Describe(run.Global("$ac")), "0");  // member names compared with their case
    EXPECT_EQ(Describe(run.Global("$changed")), "0");
    EXPECT_EQ(Describe(run.Global("$de")), "1");
}

// An assignment makes its target before it works out its value, so the target keeps its own
// spelling and key when the value reads it under another: loaded shaped as loaded plain.
TEST(ValueBuiltinsTest, EqualSeesTargetsMadeBeforeTheirValues) {
    const std::string source =
        "g[1].X = g[1].x + 1\nh[1].X = 1\n$members = Equal(g, h)\n"
        "k1 = 1.00000000001\nk2 = 1\na[k1] = a[k2] + 5\nb[k1] = 5\n$items = Equal(a, b)\n";
    for (const basic::CompilerMode mode : {basic::CompilerMode::Build, basic::CompilerMode::Debug}) {
        for (const vm::Loading loading : {vm::Loading::Shaped, vm::Loading::Plain}) {
            SCOPED_TRACE(std::string(mode == basic::CompilerMode::Build ? "Build" : "Debug") +
                         (loading == vm::Loading::Shaped ? ", shaped" : ", plain"));
            SRuntimeRun run;
            run.machine->SetLoading(loading);
            ASSERT_TRUE(run.Load(CompileBasic(source, ".", mode)));
            ASSERT_TRUE(run.machine->Run());
            EXPECT_EQ(Describe(run.Global("$members")), "1");
            EXPECT_EQ(Describe(run.Global("$items")), "1");
        }
    }
}

}  // namespace
}  // namespace pimlib
