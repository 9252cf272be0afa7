// The debugger's texts: values as the IDE shows them, the state text of a frame with members,
// items and hidden globals, its caps on very deep and very wide values, and the reading of the
// IDE's breakpoint list.
#include "runtime/platform/DebugState.h"

#include "lib/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

namespace {

vm::CValue Number(double number) {
    vm::CValue value;
    value.SetNumber(number);
    return value;
}

vm::CValue Text(const std::string& text) {
    vm::CValue value;
    value.SetString(text);
    return value;
}

TEST(DebugStateTest, ValueTexts) {
    EXPECT_EQ(pimlib::DebugValueText(vm::CValue()), "null");
    EXPECT_EQ(pimlib::DebugValueText(Number(2.5)), "2.5");
    EXPECT_EQ(pimlib::DebugValueText(Text("")), "\"\"");
    EXPECT_EQ(pimlib::DebugValueText(Text("abcdefghijklmnopqrstuvwxy")), "\"abcdefghijklmnopqrst...\"");
    EXPECT_EQ(pimlib::DebugValueText(Text("two\r\nlines\x7F")), "\"two??lines?\"");
    EXPECT_EQ(pimlib::DebugValueText(Text("say \"hi\"")), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(pimlib::DebugValueText(Text(std::string("a\0b", 3))), "\"a?b\"");
}

TEST(DebugStateTest, StateTextListsLocalsThenVisibleGlobals) {
    vm::VariableMap locals;
    vm::VariableMap globals;
    locals.emplace("empty", vm::CValue());  // Null without members or items: no line
    vm::CValue& point = locals.emplace("point", vm::CValue()).first->second;
    point.Member("x").SetNumber(1);
    vm::CValue& list = locals.emplace("List", vm::CValue()).first->second;
    list.SetString("head");
    list.Item(Text("key")).SetString("by text");
    list.Item(Number(10)).SetNumber(10);
    list.Item(Number(2)).SetNumber(2);
    list.Item(Number(-1)).SetNumber(-1);
    list.Item(vm::CValue()).SetString("by null");
    globals.emplace("$@1", Text("hidden data"));
    globals.emplace("$score", Number(7));

    vm::SCallFrame frame{"Move", &globals, &locals, "C:/game.bas", 12};
    EXPECT_EQ(pimlib::DebugStateText(frame),
              "File: C:/game.bas\r\nLine: 12\r\nFunction: Move\r\n"
              "Variable: List = \"head\"\r\n"
              "Variable: List[null] = \"by null\"\r\n"
              "Variable: List[-1] = -1\r\n"
              "Variable: List[2] = 2\r\n"
              "Variable: List[10] = 10\r\n"
              "Variable: List[\"key\"] = \"by text\"\r\n"
              "Variable: point.x = 1\r\n"
              "Variable: $score = 7");
    // Looking created no member or item map.
    EXPECT_EQ(locals.at("empty").PeekMembers(), nullptr);
    EXPECT_EQ(locals.at("empty").PeekItems(), nullptr);

    EXPECT_EQ(pimlib::DebugStateText(vm::SCallFrame{}), "File: \r\nLine: 0\r\nFunction: ");
}

std::deque<std::string> StateLines(vm::VariableMap& locals, vm::VariableMap& globals) {
    return lib::SplitLines(pimlib::DebugStateText(vm::SCallFrame{"", &globals, &locals, "f.bas", 1}));
}

std::string Repeated(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

// A value 100,000 levels deep (a.b.b.b...) is described without recursion, down to the deepest
// level shown, where a mark says that more exists.
TEST(DebugStateTest, DeepValueShowsItsFirstLevelsAndAMark) {
    constexpr int kLevels = 100000;
    vm::VariableMap locals, globals;
    vm::CValue* level = &locals.emplace("a", vm::CValue()).first->second;
    for (int i = 0; i < kLevels; ++i) {
        level->SetNumber(i);
        level = &level->Member("b");
    }
    globals.emplace("$after", Number(1));

    const std::deque<std::string> lines = StateLines(locals, globals);
    ASSERT_EQ(lines.size(), 3u + 17 + 1 + 1);
    EXPECT_EQ(lines[3], "Variable: a = 0");
    EXPECT_EQ(lines[4], "Variable: a.b = 1");
    EXPECT_EQ(lines[19], "Variable: a" + Repeated(".b", 16) + " = 16");
    EXPECT_EQ(lines[20], "Variable: a" + Repeated(".b", 16) + " ...");
    EXPECT_EQ(lines[21], "Variable: $after = 1");

    // Null levels between give no lines: only the mark shows that something lies below.
    vm::VariableMap nullLevels, noGlobals;
    level = &nullLevels.emplace("n", vm::CValue()).first->second;
    for (int i = 0; i < kLevels; ++i) level = &level->Item(Number(0));
    level->SetNumber(7);
    EXPECT_EQ(StateLines(nullLevels, noGlobals).back(), "Variable: n" + Repeated("[0]", 16) + " ...");
}

// A wide array shows its first lines in key order and a mark naming the first item not shown;
// the variables after it are still listed.
TEST(DebugStateTest, WideValueShowsItsFirstLinesAndAMark) {
    vm::VariableMap locals, globals;
    vm::CValue& wide = locals.emplace("wide", vm::CValue()).first->second;
    for (int i = 100000; i >= 1; --i) wide.Item(Number(i)).SetNumber(i);
    locals.emplace("zed", Text("after"));

    const std::deque<std::string> lines = StateLines(locals, globals);
    ASSERT_EQ(lines.size(), 3u + 200 + 1 + 1);
    EXPECT_EQ(lines[3], "Variable: wide[1] = 1");
    EXPECT_EQ(lines[202], "Variable: wide[200] = 200");
    EXPECT_EQ(lines[203], "Variable: wide[201] ...");
    EXPECT_EQ(lines[204], "Variable: zed = \"after\"");
}

// Many wide variables fill the whole text: it ends with a mark after its last line.
TEST(DebugStateTest, ManyWideVariablesEndWithAMark) {
    vm::VariableMap locals, globals;
    for (int v = 0; v < 30; ++v) {
        vm::CValue& list = locals.emplace("v" + std::to_string(100 + v), vm::CValue()).first->second;
        for (int i = 0; i < 100; ++i) list.Item(Number(i)).SetNumber(i);
    }
    globals.emplace("$unseen", Number(1));

    const std::deque<std::string> lines = StateLines(locals, globals);
    ASSERT_EQ(lines.size(), 3u + 2000 + 1);
    EXPECT_EQ(lines[2002], "Variable: v119[99] = 99");
    EXPECT_EQ(lines[2003], "Variable: v120[0] ...");
}

// Number keys in ascending order, with -0 before 0 and a NaN after every number; very long names
// are cut.
TEST(DebugStateTest, NumberKeysAndLongPaths) {
    vm::VariableMap locals, globals;
    vm::CValue& list = locals.emplace("list", vm::CValue()).first->second;
    list.Item(Number(std::numeric_limits<double>::quiet_NaN())).SetNumber(3);
    list.Item(Number(0)).SetNumber(2);
    list.Item(Number(-0.0)).SetNumber(1);
    list.Item(Number(-5)).SetNumber(0);
    const std::string longName(100000, 'n');
    locals.emplace(longName, vm::CValue()).first->second.Member(longName).SetNumber(4);

    const std::deque<std::string> lines = StateLines(locals, globals);
    ASSERT_EQ(lines.size(), 3u + 5);
    EXPECT_EQ(lines[3], "Variable: list[-5] = 0");
    EXPECT_EQ(lines[4], "Variable: list[-0] = 1");
    EXPECT_EQ(lines[5], "Variable: list[0] = 2");
    EXPECT_EQ(lines[6], "Variable: list[nan] = 3");
    EXPECT_EQ(lines[7], "Variable: " + std::string(200, 'n') + "... = 4");
}

TEST(DebugStateTest, BreakpointList) {
    using Set = std::set<vm::SBreakpoint>;
    EXPECT_EQ(pimlib::ParseBreakpointList(""), (Set{{"", 0}}));
    EXPECT_EQ(pimlib::ParseBreakpointList("(12)/home/u/a.bas\r\n(3)/home/u/b (copy).bas"),
              (Set{{"/home/u/a.bas", 12}, {"/home/u/b (copy).bas", 3}}));
    EXPECT_EQ(pimlib::ParseBreakpointList("no parentheses"), (Set{{"no parentheses", 0}}));
    EXPECT_EQ(pimlib::ParseBreakpointList("(7x)f.bas"), (Set{{"f.bas", 0}}));
    EXPECT_EQ(pimlib::ParseBreakpointList("(-4)f.bas"), (Set{{"f.bas", 0}}));
    EXPECT_EQ(pimlib::ParseBreakpointList(")x(5"), (Set{{"x(5", 5}}));
    EXPECT_EQ(pimlib::ParseBreakpointList("(8"), (Set{{"(8", 8}}));
}

}  // namespace
