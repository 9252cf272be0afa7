// The string built-ins, called from programs and checked as tables of cases.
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

TEST(StringBuiltinsTest, Results) {
    const Case cases[] = {
        {"LTrim", {"\" \t\r\nab \""}, "\"ab \""},
        {"RTrim", {"\" ab \t\r\n\""}, "\" ab\""},
        {"Trim", {"\" \t a b \r\n\""}, "\"a b\""},
        {"Trim", {"\" \t\r\n\""}, "\"\""},
        {"Trim", {"\"\fx\f\""}, "\"\fx\f\""},  // other control characters stay
        {"UCase", {"\"abc\xE9z\""}, "\"ABC\xE9Z\""},
        {"LCase", {"\"ABC\xC9Z\""}, "\"abc\xC9z\""},
        {"UCase", {"12.5"}, "\"12.5\""},
        {"Find", {"\"banana\"", "\"na\""}, "3"},
        {"Find", {"\"banana\"", "\"x\""}, "0"},
        {"Find", {"\"\"", "\"\""}, "1"},
        {"Find", {"\"na\"", "\"banana\""}, "0"},
        {"Find", {"\"Banana\"", "\"b\""}, "0"},  // letter case matters
        {"Replace", {"\"aaa\"", "\"a\"", "\"aa\""}, "\"aaaaaa\""},
        {"Replace", {"\"a-b-c\"", "\"-\"", "\"\""}, "\"abc\""},
        {"Replace", {"\"abc\"", "\"\"", "\"x\""}, "\"abc\""},  // empty search: unchanged
        {"Len", {"\"Hello\""}, "5"},
        {"Len", {"12.5"}, "4"},
        {"Len", {"null"}, "0"},
        {"Mid", {"\"Hello\"", "2", "3"}, "\"ell\""},
        {"Mid", {"\"Hello\"", "6", "1"}, "\"\""},
        {"Mid", {"\"Hello\"", "2", "-1"}, "\"ello\""},
        {"Mid", {"\"Hello\"", "2", "\"nan\""}, "\"ello\""},
        {"Mid", {"\"Hello\"", "2", "1e300"}, "\"ello\""},
        {"Mid", {"\"Hello\"", "0.5", "2"}, "\"He\""},
        {"Mid", {"\"Hello\"", "0", "1"}, "failed"},
        {"Mid", {"\"Hello\"", "7", "1"}, "failed"},
        {"Mid", {"\"Hello\"", "\"nan\"", "1"}, "failed"},
        {"Mid", {"\"Hello\"", "1e300", "1"}, "failed"},
        {"Asc", {"\"\xC8x\""}, "-56"},
        {"Asc", {"\"A\""}, "65"},
        {"Asc", {"\"\""}, "0"},
        {"Chr", {"-56"}, "\"\xC8\""},
        {"Chr", {"65.9"}, "\"A\""},
        {"Chr", {"321"}, "\"A\""},
        {"Chr", {"0"}, "\"\""},
        {"Chr", {"512"}, "\"\""},
        {"Chr", {"1e99"}, "\"\""},  // beyond 32 bits: -2147483648, whose low byte is 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallBuiltin(c.name, c.arguments), c.expected) << c.name << " " << ::testing::PrintToString(c.arguments);
}

// The items 1, 2, 3, ... of the array a built-in gives, up to the first missing key; the
// closing null item is listed too.
std::vector<std::string> ArrayItems(const std::string& name, const std::vector<std::string>& arguments) {
    std::string program;
    for (const std::string& argument : arguments)
        program += PushArgument(argument);
    program += "call " + name + "\npopvar $array\n";
    SRuntimeRun run;
    if (!run.Load(program) || !run.machine->Run())
        return {"failed"};
    vm::CValue& array = run.Global("$array");
    std::vector<std::string> items;
    const auto* map = array.storage->items.Peek();
    for (double k = 1; map; ++k) {
        vm::CValue key;
        key.SetNumber(k);
        auto item = map->find(key);
        if (item == map->end())
            break;
        items.push_back(Describe(item->second));
    }
    EXPECT_EQ(map ? map->size() : 0, items.size()) << name << ": keys other than 1..n";
    EXPECT_TRUE(array.IsNull()) << name;
    return items;
}

using Items = std::vector<std::string>;

TEST(StringBuiltinsTest, SplittingMakesArraysClosedByANullItem) {
    EXPECT_EQ(ArrayItems("Split", {"\"a,b,\"", "\",\""}), (Items{"\"a\"", "\"b\"", "\"\"", "null"}));
    EXPECT_EQ(ArrayItems("Split", {"\"a--b\"", "\"--\""}), (Items{"\"a\"", "\"b\"", "null"}));
    EXPECT_EQ(ArrayItems("Split", {"\"abc\"", "\"\""}), (Items{"\"abc\"", "null"}));
    EXPECT_EQ(ArrayItems("Split", {"\"\"", "\",\""}), (Items{"\"\"", "null"}));
    EXPECT_EQ(ArrayItems("Split", {"1.5", "\".\""}), (Items{"\"1\"", "\"5\"", "null"}));
    EXPECT_EQ(ArrayItems("SplitLines", {"\"a\r\nb\r\n\""}), (Items{"\"a\"", "\"b\"", "\"\"", "null"}));
    EXPECT_EQ(ArrayItems("SplitLines", {"\"a\rb\nc\""}), (Items{"\"ab\"", "\"c\"", "null"}));
    EXPECT_EQ(ArrayItems("SplitLines", {"\"\""}), (Items{"\"\"", "null"}));
    EXPECT_EQ(ArrayItems("SplitCharacters", {"\"ab\xC8\""}), (Items{"\"a\"", "\"b\"", "\"\xC8\"", "null"}));
    EXPECT_EQ(ArrayItems("SplitCharacters", {"\"\""}), (Items{"null"}));
}

// Size counts the consecutive items from 1 that are something, without creating any.
TEST(StringBuiltinsTest, SizeCountsConsecutiveItemsThatAreSomething) {
    struct SizeCase {
        const char* program;  // builds $a
        const char* expected;
    };
    const SizeCase cases[] = {
        {"push \"a,b,\"\npush \",\"\ncall Split\npopvar $a\n", "3"},
        {"push 5\npopvar $a\n", "0"},
        {"push \"text\"\npopvar $a\n", "0"},
        // items 1, 3 and 4: the gap at 2 ends the count
        {"pushref $a\npush 1\npusharrayitemref\npush 1\nassign\n"
         "pushref $a\npush 3\npusharrayitemref\npush 1\nassign\n"
         "pushref $a\npush 4\npusharrayitemref\npush 1\nassign\n", "1"},
        // item 2 holds only a member: it is something
        {"pushref $a\npush 1\npusharrayitemref\npush 1\nassign\n"
         "pushref $a\npush 2\npusharrayitemref\npushmemberref m\npush 1\nassign\n", "2"},
        // the text key "1" is not the number key 1
        {"pushref $a\npush \"1\"\npusharrayitemref\npush 1\nassign\n", "0"},
    };
    for (const SizeCase& c : cases) {
        SRuntimeRun run;
        ASSERT_TRUE(run.Load(std::string(c.program) + "pushref $a\ncall Size\npopvar $n\n"));
        ASSERT_TRUE(run.machine->Run()) << c.program;
        EXPECT_EQ(Describe(run.Global("$n")), c.expected) << c.program;
        const auto* items = run.Global("$a").storage->items.Peek();
        EXPECT_FALSE(items && items->size() > 4) << "Size created items";
    }
}

}  // namespace
}  // namespace pimlib
