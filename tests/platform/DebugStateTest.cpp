// The debugger's texts: values as the IDE shows them, the state text of a frame with members,
// items and hidden globals, and the reading of the IDE's breakpoint list.
#include "runtime/platform/DebugState.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(locals.at("empty").storage->members.Peek(), nullptr);
    EXPECT_EQ(locals.at("empty").storage->items.Peek(), nullptr);

    EXPECT_EQ(pimlib::DebugStateText(vm::SCallFrame{}), "File: \r\nLine: 0\r\nFunction: ");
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
