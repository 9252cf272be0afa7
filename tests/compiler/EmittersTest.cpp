// Each emitter's line shape and placement: appended, pushed to the front, or placed in
// front of the trailing debug lines.
#include "compiler/Emitters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using basic::OutputLines;

// Each row holds a name for failure messages, a call that writes into the output, and the one line
// that call must produce.
struct SEmitterCase {
    const char* name;
    std::function<void(OutputLines&)> emit;
    std::string line;
};

// Every emitter that appends, with the line it writes.
const SEmitterCase kAppending[] = {
    {"Return", [](OutputLines& o) { basic::EmitReturn(o); }, "return"},
    {"Label", [](OutputLines& o) { basic::EmitLabel(o, "label7"); }, "label label7"},
    {"Null", [](OutputLines& o) { basic::EmitNull(o); }, "null"},
    {"DebugFile", [](OutputLines& o) { basic::EmitDebugFile(o, "/home/a b/x.bas"); }, "debug_file /home/a b/x.bas"},
    {"PushString", [](OutputLines& o) { basic::EmitPush(o, "\"a \"\"b\"\"\""); }, "push \"a \"\"b\"\"\""},
    {"PushNumber", [](OutputLines& o) { basic::EmitPush(o, "1.5E-3"); }, "push 1.5E-3"},
    {"Pop", [](OutputLines& o) { basic::EmitPop(o); }, "pop"},
    {"PushRef", [](OutputLines& o) { basic::EmitPushRef(o, "$Score"); }, "pushref $Score"},
    {"PushMemberRef", [](OutputLines& o) { basic::EmitPushMemberRef(o, "Name"); }, "pushmemberref Name"},
    {"PopVar", [](OutputLines& o) { basic::EmitPopVar(o, "i"); }, "popvar i"},
    {"PopRef", [](OutputLines& o) { basic::EmitPopRef(o, "x"); }, "popref x"},
    {"Assign", [](OutputLines& o) { basic::EmitAssign(o); }, "assign"},
    {"Goto", [](OutputLines& o) { basic::EmitGoto(o, "label2"); }, "goto label2"},
    {"If", [](OutputLines& o) { basic::EmitIf(o, "label3"); }, "if label3"},
    {"Call", [](OutputLines& o) { basic::EmitCall(o, "DrawLine"); }, "call DrawLine"},
    {"Plus", [](OutputLines& o) { basic::EmitPlus(o); }, "plus"},
    {"Lt", [](OutputLines& o) { basic::EmitLt(o); }, "lt"},
    {"Gt", [](OutputLines& o) { basic::EmitGt(o); }, "gt"},
};

// Every emitter that writes in front of the trailing debug lines.
const SEmitterCase kBeforeDebugLines[] = {
    {"Function", [](OutputLines& o) { basic::EmitFunction(o, "Move"); }, "function Move"},
    {"LabelBeforeDebugLines", [](OutputLines& o) { basic::EmitLabelBeforeDebugLines(o, "label4"); }, "label label4"},
    {"GotoBeforeDebugLines", [](OutputLines& o) { basic::EmitGotoBeforeDebugLines(o, "label5"); }, "goto label5"},
};

// The last two lines both begin with "debug", so an emitter that appends and one that inserts
// before the debug run give different results on this input.
const OutputLines kEndsWithDebugLines = {"push 1", "debug_file /a/x.bas", "debug_line 3"};

TEST(EmittersTest, AppendingEmittersWriteTheirLineLast) {
    for (const SEmitterCase& c : kAppending) {
        // Every case starts from a fresh copy, so no emitter's line carries over into the next
        // case.
        OutputLines output = kEndsWithDebugLines;
        c.emit(output);
        OutputLines expected = kEndsWithDebugLines;
        // Appending emitters ignore the debug run: their line goes after "debug_line 3".
        expected.push_back(c.line);
        EXPECT_EQ(output, expected) << c.name;
    }
}

TEST(EmittersTest, BeforeDebugLinesEmittersLandInFrontOfTheDebugRun) {
    for (const SEmitterCase& c : kBeforeDebugLines) {
        OutputLines output = kEndsWithDebugLines;
        c.emit(output);
        // The line lands after "push 1", in front of the whole run of debug lines and not only in
        // front of the last one.
        EXPECT_EQ(output, (OutputLines{"push 1", c.line, "debug_file /a/x.bas", "debug_line 3"})) << c.name;

        // With no trailing debug lines, the same emitters behave like appending ones.
        OutputLines plain = {"push 1", "pop"};
        c.emit(plain);
        EXPECT_EQ(plain, (OutputLines{"push 1", "pop", c.line})) << c.name;
    }
}

TEST(EmittersTest, InsertBeforeDebugLinesEdgeCases) {
    OutputLines empty;
    // On empty output there is nothing to step past, so the line is simply appended.
    basic::InsertBeforeDebugLines(empty, "x");
    EXPECT_EQ(empty, OutputLines{"x"});

    OutputLines allDebug = {"debug_file a", "debug_line 1"};
    basic::InsertBeforeDebugLines(allDebug, "x");
    // When every line is a debug line, the new line goes to the very front.
    EXPECT_EQ(allDebug, (OutputLines{"x", "debug_file a", "debug_line 1"}));

    // Only lines that begin with exactly "debug" count; case matters and short lines never count.
    OutputLines mixed = {"debug_line 1", "Debug_line 2", "debugger x"};
    basic::InsertBeforeDebugLines(mixed, "x");
    // The scan walks back from the end only while lines begin with lowercase "debug"; "debugger x"
    // counts, "Debug_line 2" stops the scan, so x lands between them and "debug_line 1" is never
    // reached.
    EXPECT_EQ(mixed, (OutputLines{"debug_line 1", "Debug_line 2", "x", "debugger x"}));
    OutputLines shortLast = {"debug_file a", "debu"};
    basic::InsertBeforeDebugLines(shortLast, "x");
    // "debu" is shorter than the prefix, so the run ends at once and x is appended after it.
    EXPECT_EQ(shortLast, (OutputLines{"debug_file a", "debu", "x"}));

    // The prefix alone, with nothing after it, is enough to count as a debug line.
    EXPECT_TRUE(basic::IsDebugLine("debug"));
    EXPECT_FALSE(basic::IsDebugLine("Debug_file x"));
    EXPECT_FALSE(basic::IsDebugLine("debu"));
}

// Each resource pushes its popref to the front first, then its pushdata, so each pair reads
// pushdata then popref. Resource B's pair, written later, stands in front of resource A's, and
// "push 1" stays last.
TEST(EmittersTest, ResourcesGoToTheFrontLastMetFirst) {
    OutputLines output = {"push 1"};
    for (const char* resource : {"A", "B"}) {
        basic::EmitPopRefAtFront(output, std::string("$@") + resource);
        basic::EmitPushData(output, std::string("DATA") + resource);
    }
    EXPECT_EQ(output, (OutputLines{"pushdata DATAB", "popref $@B", "pushdata DATAA", "popref $@A", "push 1"}));
}

TEST(EmittersTest, JoinWithSpace) {
    EXPECT_EQ(basic::JoinWithSpace("#program", "My Game"), "#program My Game");
    // An empty second part still gets the separating space.
    EXPECT_EQ(basic::JoinWithSpace("#codepage", ""), "#codepage ");
}

}  // namespace
