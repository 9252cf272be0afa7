// The string built-ins, called from BASIC programs and checked as tables of cases.
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pimlib {
namespace {

// Each row pairs a BASIC expression with the text Evaluate is expected to give back: strings
// appear quoted, numbers bare, and "failed" for Mid calls whose start lies outside the string.
struct Case {
    std::string expression;
    std::string expected;
};

TEST(StringBuiltinsTest, Results) {
    // Worked values: Asc reads the byte 0xC8 (200) as signed, so 200 - 256 = -56. Chr keeps only
    // the low byte, so Chr(321) = 256 + 65 gives "A" and Chr(512) gives the empty string. Mid
    // accepts a start of 0.5 and reads from the first character, while a start of 0 fails.
    const Case cases[] = {
        {"LTrim(\" \t\" & Chr(13) & Chr(10) & \"ab \")", "\"ab \""},
        {"RTrim(\" ab \t\" & Chr(13) & Chr(10))", "\" ab\""},
        {"Trim(\" \t a b \" & Chr(13) & Chr(10))", "\"a b\""},
        {"Trim(\" \t\" & Chr(13) & Chr(10))", "\"\""},
        {"Trim(Chr(12) & \"x\" & Chr(12))", "\"\fx\f\""},  // other control characters stay
        {"UCase(\"abc\xE9z\")", "\"ABC\xE9Z\""},
        {"LCase(\"ABC\xC9Z\")", "\"abc\xC9z\""},
        {"UCase(12.5)", "\"12.5\""},
        {"Find(\"banana\", \"na\")", "3"},
        {"Find(\"banana\", \"x\")", "0"},
        {"Find(\"\", \"\")", "1"},
        {"Find(\"na\", \"banana\")", "0"},
        {"Find(\"Banana\", \"b\")", "0"},  // letter case matters
        {"Replace(\"aaa\", \"a\", \"aa\")", "\"aaaaaa\""},
        {"Replace(\"a-b-c\", \"-\", \"\")", "\"abc\""},
        {"Replace(\"abc\", \"\", \"x\")", "\"abc\""},  // empty search: unchanged
        {"Len(\"Hello\")", "5"},
        {"len(12.5)", "4"},
        {"Len(NULL)", "0"},
        {"Mid(\"Hello\", 2, 3)", "\"ell\""},
        {"Mid(\"Hello\", 6, 1)", "\"\""},
        {"Mid(\"Hello\", 2, -1)", "\"ello\""},
        {"Mid(\"Hello\", 2, \"nan\")", "\"ello\""},
        {"Mid(\"Hello\", 2, 1e300)", "\"ello\""},
        {"Mid(\"Hello\", 0.5, 2)", "\"He\""},
        {"Mid(\"Hello\", 0, 1)", "failed"},
        {"Mid(\"Hello\", 7, 1)", "failed"},
        {"Mid(\"Hello\", \"nan\", 1)", "failed"},
        {"Mid(\"Hello\", 1e300, 1)", "failed"},
        {"Asc(\"\xC8x\")", "-56"},
        {"Asc(\"A\")", "65"},
        {"Asc(\"\")", "0"},
        {"Chr(-56)", "\"\xC8\""},
        {"Chr(65.9)", "\"A\""},
        {"Chr(321)", "\"A\""},
        {"Chr(0)", "\"\""},
        {"Chr(512)", "\"\""},
        {"Chr(1e99)", "\"\""},  // beyond 32 bits: -2147483648, whose low byte is 0
    };
    // The expression is streamed into the failure message so that a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression;
}

// The items 1, 2, 3, ... of the array the expression gives, up to the first missing key; the
// closing null item is listed too.
std::vector<std::string> ArrayItems(const std::string& expression) {
    SRuntimeRun run;
    // A fresh run stores the expression in the global $array. A load or run failure gives the
    // single item "failed".
    if (!run.Load(CompileBasic("$array = " + expression)) || !run.machine->Run()) return {"failed"};
    vm::CValue& array = run.Global("$array");
    std::vector<std::string> items;
    const auto* map = array.PeekItems();
    // Keys are tried as the numbers 1, 2, 3 and so on. A null map, meaning the value has no items,
    // skips the loop.
    for (double k = 1; map; ++k) {
        vm::CValue key;
        key.SetNumber(k);
        const vm::CValue* item = map->Find(key);
        if (!item) break;
        items.push_back(Describe(*item));
    }
    // More map entries than consecutive keys found means some key lies outside 1..n, such as a gap
    // or a text key.
    EXPECT_EQ(map ? map->size() : 0, items.size()) << expression << ": keys other than 1..n";
    // The array's own value stays null, and its contents live only in the items map.
    EXPECT_TRUE(array.IsNull()) << expression;
    return items;
}

using Items = std::vector<std::string>;

TEST(StringBuiltinsTest, SplittingMakesArraysClosedByANullItem) {
    // A trailing separator leaves an empty item before the closing null.
    EXPECT_EQ(ArrayItems("Split(\"a,b,\", \",\")"), (Items{"\"a\"", "\"b\"", "\"\"", "null"}));
    EXPECT_EQ(ArrayItems("Split(\"a--b\", \"--\")"), (Items{"\"a\"", "\"b\"", "null"}));
    EXPECT_EQ(ArrayItems("Split(\"abc\", \"\")"), (Items{"\"abc\"", "null"}));
    EXPECT_EQ(ArrayItems("Split(\"\", \",\")"), (Items{"\"\"", "null"}));
    // The number 1.5 is split as its text "1.5".
    EXPECT_EQ(ArrayItems("Split(1.5, \".\")"), (Items{"\"1\"", "\"5\"", "null"}));
    EXPECT_EQ(ArrayItems("SplitLines(\"a\" & Chr(13) & Chr(10) & \"b\" & Chr(13) & Chr(10))"),
              (Items{"\"a\"", "\"b\"", "\"\"", "null"}));
    // A lone carriage return is dropped rather than splitting, so only the line feed separates
    // "ab" from "c".
    EXPECT_EQ(ArrayItems("SplitLines(\"a\" & Chr(13) & \"b\" & Chr(10) & \"c\")"), (Items{"\"ab\"", "\"c\"", "null"}));
    EXPECT_EQ(ArrayItems("SplitLines(\"\")"), (Items{"\"\"", "null"}));
    EXPECT_EQ(ArrayItems("SplitCharacters(\"ab\xC8\")"), (Items{"\"a\"", "\"b\"", "\"\xC8\"", "null"}));
    // Unlike Split of an empty string, which gives one empty item, an empty string gives no
    // characters and only the closing null.
    EXPECT_EQ(ArrayItems("SplitCharacters(\"\")"), (Items{"null"}));
}

// Size counts the consecutive items from 1 that are something, without creating any.
TEST(StringBuiltinsTest, SizeCountsConsecutiveItemsThatAreSomething) {
    struct SizeCase {
        const char* program;  // builds a
        const char* expected;
    };
    const SizeCase cases[] = {
        {"a = Split(\"a,b,\", \",\")", "3"},
        {"a = 5", "0"},
        {"a = \"text\"", "0"},
        {"a[1] = 1\na[3] = 1\na[4] = 1", "1"},  // the gap at 2 ends the count
        {"a[1] = 1\na[2].m = 1", "2"},          // an item with only a member is something
        {"a[\"1\"] = 1", "0"},                  // the text key "1" is not the number key 1
    };
    for (const SizeCase& c : cases) {
        SRuntimeRun run;
        // Each case compiles into a fresh run. Size's result goes to $n, and a is copied to $a so
        // that its items can be inspected afterwards.
        ASSERT_TRUE(run.Load(CompileBasic(std::string(c.program) + "\n$n = Size(a)\n$a = a\n")));
        ASSERT_TRUE(run.machine->Run()) << c.program;
        EXPECT_EQ(Describe(run.Global("$n")), c.expected) << c.program;
        const auto* items = run.Global("$a").PeekItems();
        // No case builds more than four items (the Split case has a, b, "" and null), so a larger
        // map means Size added entries.
        EXPECT_FALSE(items && items->size() > 4) << "Size created items: " << c.program;
    }
}

}  // namespace
}  // namespace pimlib
