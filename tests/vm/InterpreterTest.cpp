// The interpreter, through hand-written programs: values and references, members and
// items, every opcode with its errors, calls and frames, and the bound on nested calls.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestMachine.h"

namespace vm::test {
namespace {

using Lines = std::vector<std::string>;
using Texts = std::vector<std::string>;

// ---- Values and references --------------------------------------------------------

TEST(InterpreterTest, PopvarCopiesTheValue) {
    // a gets the value 1 and a member m = 2, and b = a copies both. A later change to a and a.m
    // leaves b at 1 and b.M at 2; member names match whatever their case.
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadAndRun(
        {"push 1",    "popvar a", "pushref a", "pushmemberref m", "push 2",          "assign",  // a = 1, a.m = 2
         "pushref a", "popvar b",                                                               // b = a
         "push 3",    "popvar a", "pushref a", "pushmemberref m", "push 4",          "assign",  // change a
         "pushref b", "call Out", "pop",       "pushref b",       "pushmemberref M", "call Out", "pop"}));
    EXPECT_EQ(machine.Output(), (Texts{"1", "2"}));
}

// popref binds b to a's storage, so popvar B, with names matching whatever their case, writes 5
// into a. The member x made through b then reads as a.x.
TEST(InterpreterTest, PoprefMakesTwoNamesForOneStorage) {
    CTestMachine machine;
    EXPECT_TRUE(
        machine.LoadAndRun({"pushref a", "popref b", "push 5", "popvar B", "pushref a", "call Out", "pushref b",
                            "pushmemberref x", "push 6", "assign", "pushref a", "pushmemberref x", "call Out"}));
    EXPECT_EQ(machine.Output(), (Texts{"5", "6"}));
}

TEST(InterpreterTest, PushedLiteralsAreNewValuesEveryTime) {
    // The literal 10 goes to a by-reference parameter that the callee increments.
    CTestMachine machine;
    // Each of the three passes pushes a new 10, so bump returns 11 every time rather than 11, 12,
    // 13. x and y are bound by popref to separate literal 7s, so setting x to 1 leaves y at 7.
    EXPECT_TRUE(machine.LoadAndRun(
        {"push 0",   "popvar i",  "label loop", "push 10",       "call bump",   "call Out",    "pop",       "pushref i",
         "push 1",   "plus",      "popvar i",   "pushref i",     "push 3",      "lt",          "not",       "if loop",
         "push 7",   "popref x",  "push 7",     "popref y",      "pushref x",   "push 1",      "assign",    "pushref x",
         "call Out", "pushref y", "call Out",   "function bump", "null",        "popref n",    "pushref n", "pushref n",
         "push 1",   "plus",      "assign",     "pushref n",     "popvar bump", "pushref bump"}));
    EXPECT_EQ(machine.Output(), (Texts{"11", "11", "11", "1", "7"}));
}

TEST(InterpreterTest, ParametersByValueAndByReference) {
    // f(byval a, byref b): a = 100, b = 200; the caller sees only b.
    CTestMachine machine;
    // Arguments come off in reverse order: popref b takes y, the last one pushed, and popvar a
    // copies x. Only b shares the caller's storage, so x stays 1 and y becomes 200.
    EXPECT_TRUE(
        machine.LoadAndRun({"push 1",   "popvar x",  "push 2",   "popvar y",  "pushref x", "pushref y",  "call f",
                            "pop",      "pushref x", "call Out", "pushref y", "call Out",  "function f", "null",
                            "popref b", "popvar a",  "push 100", "popvar a",  "push 200",  "popvar b",   "pushref f"}));
    EXPECT_EQ(machine.Output(), (Texts{"1", "200"}));
}

// Reading an unassigned name gives null and creates the name. The global is then found under its
// upper-cased name, $NEVERGLOBAL.
TEST(InterpreterTest, UnassignedVariableReadsNullAndIsCreated) {
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadAndRun({"pushref never", "call Out", "pushref $neverGlobal", "call Out"}));
    EXPECT_TRUE(machine.out->calls[0][0].IsNull());
    EXPECT_EQ(machine.GetGlobals().count("$NEVERGLOBAL"), 1u);
}

// $g and $G name one global, so f's store of 3 reaches main. main's "local" is not visible in f,
// where it reads null and Out prints an empty text.
TEST(InterpreterTest, GlobalsAreSharedAndLocalsBelongToOneExecution) {
    CTestMachine machine;
    EXPECT_TRUE(
        machine.LoadAndRun({"push 1", "popvar $g", "push 2", "popvar local", "call f", "pop", "pushref $G", "call Out",
                            "function f", "pushref local", "call Out", "pop", "push 3", "popvar $g", "pushref f"}));
    EXPECT_EQ(machine.Output(), (Texts{"", "3"}));
    EXPECT_TRUE(machine.out->calls[0][0].IsNull());
}

// ---- Members and items ------------------------------------------------------------------

TEST(InterpreterTest, MembersAndItems) {
    // List, list and LIST all reach one member. Its items are keyed by 2, 10, 1 and "x", and
    // reading one back returns what was assigned. Passing the whole list to Out lets the test walk
    // its items in the order GetItems gives.
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadAndRun({"pushref a",    "pushmemberref List",
                                    "push 2",       "pusharrayitemref",
                                    "push \"two\"", "assign",
                                    "pushref a",    "pushmemberref list",
                                    "push 10",      "pusharrayitemref",
                                    "push \"ten\"", "assign",
                                    "pushref a",    "pushmemberref LIST",
                                    "push 1",       "pusharrayitemref",
                                    "push \"one\"", "assign",
                                    "pushref a",    "pushmemberref list",
                                    "push \"x\"",   "pusharrayitemref",
                                    "push \"ex\"",  "assign",
                                    "pushref a",    "pushmemberref list",
                                    "push 2",       "pusharrayitemref",
                                    "call Out",     "pop",
                                    "pushref a",    "pushmemberref list",
                                    "call Out",     "pop",
                                    "pushref a",    "pushmemberref list",
                                    "push 5",       "pusharrayitemref",
                                    "call Out",     "pop"}));
    EXPECT_EQ(machine.out->calls[0][0].ToString(), "two");
    CValue& list = machine.out->calls[1][0];
    std::vector<std::string> order;
    for (const auto& [key, item] : *list.GetItems()) order.push_back(item->ToString());
    EXPECT_EQ(order, (Texts{"ex", "one", "ten", "two", ""}));  // item 5 was created by reading it
}

// alias is bound to b before anything is assigned. assign copies a, with its member m = 1, into
// b's storage, so alias.m stays 1 after a.m becomes 2. After assignref of the literal 9, x still
// reads empty.
TEST(InterpreterTest, AssignCopiesIntoTheTargetsStorage) {
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadAndRun(
        {"pushref b", "popref alias",    "pushref a", "pushmemberref m", "push 1",        "assign",
         "pushref b", "pushref a",       "assign",  // b = a
         "pushref a", "pushmemberref m", "push 2",    "assign",          "pushref alias", "pushmemberref m",
         "call Out",  "pushref x",       "push 9",    "assignref",       "pushref x",     "call Out"}));
    EXPECT_EQ(machine.Output(), (Texts{"1", ""}));
}

TEST(InterpreterTest, AssignOfAValueIntoItsOwnMemberOrItemOrTheReverse) {
    // a.x = a copies a's members into a.x after emptying a.x's own; b(1) = b likewise for
    // items; a = a.x and b = b(1) copy from a part that the assignment drops.
    CTestMachine machine;
    // The five outputs, in order: a.x is 1, with a member y = 2 copied from a; b(1)(1) is empty,
    // since b(1) was emptied before b's items were copied in; after a = a.x, a.y is still 2; after
    // b = b(1), b(1) is empty.
    EXPECT_TRUE(machine.LoadAndRun({"push 1",
                                    "popvar a",
                                    "pushref a",
                                    "pushmemberref y",
                                    "push 2",
                                    "assign",
                                    "pushref a",
                                    "pushmemberref x",
                                    "push 3",
                                    "assign",
                                    "pushref a",
                                    "pushmemberref x",
                                    "pushref a",
                                    "assign",
                                    "pushref a",
                                    "pushmemberref x",
                                    "call Out",
                                    "pop",
                                    "pushref a",
                                    "pushmemberref x",
                                    "pushmemberref y",
                                    "call Out",
                                    "pop",
                                    "pushref b",
                                    "push 1",
                                    "pusharrayitemref",
                                    "push 5",
                                    "assign",
                                    "pushref b",
                                    "push 1",
                                    "pusharrayitemref",
                                    "pushref b",
                                    "assign",
                                    "pushref b",
                                    "push 1",
                                    "pusharrayitemref",
                                    "push 1",
                                    "pusharrayitemref",
                                    "call Out",
                                    "pop",
                                    "pushref a",
                                    "pushref a",
                                    "pushmemberref x",
                                    "assign",
                                    "pushref a",
                                    "pushmemberref y",
                                    "call Out",
                                    "pop",
                                    "pushref b",
                                    "pushref b",
                                    "push 1",
                                    "pusharrayitemref",
                                    "assign",
                                    "pushref b",
                                    "push 1",
                                    "pusharrayitemref",
                                    "call Out",
                                    "pop"}));
    EXPECT_EQ(machine.Output(), (Texts{"1", "2", "", "2", ""}));
}

// ---- Operators --------------------------------------------------------------------------

struct SOperatorCase {
    // Both operands and the opcode are assembly text; expected is the text Out prints for the
    // result.
    std::string a, b, opcode, expected;
};

TEST(InterpreterTest, BinaryOperators) {
    // plus reads texts as numbers, so "2" + "3" = 5, with "x" and null counting as 0. mod keeps
    // the dividend's sign: -7 mod 3 = -1 and 6 mod -4 = 2. eq finds 1 and "1" equal, but not 1 and
    // "1.0", null and 0, or "a" and "A". lt and gt both give 0 for "abc" against "abd". NaN makes
    // lt and gte false, yet counts as true in or. 9007199254740993 has no exact double and reads
    // as 9007199254740992, so mod 10 gives 2.
    const std::vector<SOperatorCase> cases = {
        {"1", "2", "plus", "3"},
        {"\"2\"", "\"3\"", "plus", "5"},
        {"\"x\"", "1", "plus", "1"},
        {"null", "4", "plus", "4"},
        {"5", "7", "minus", "-2"},
        {"3", "0.5", "mul", "1.5"},
        {"1", "4", "div", "0.25"},
        {"1", "0", "div", "inf"},
        {"-7", "3", "mod", "-1"},
        {"7.5", "2", "mod", "1.5"},
        {"2", "10", "pow", "1024"},
        {"1", "\"x\"", "concat", "1x"},
        {"0.5", "2", "concat", "0.52"},
        {"null", "\"t\"", "concat", "t"},
        {"\"a\"", "null", "concat", "a"},
        {"1", "\"1\"", "eq", "1"},
        {"1", "\"1.0\"", "eq", "0"},
        {"null", "0", "eq", "0"},
        {"null", "null", "eq", "1"},
        {"\"a\"", "\"a\"", "eq", "1"},
        {"\"a\"", "\"A\"", "eq", "0"},
        {"1", "\"1\"", "ne", "0"},
        {"null", "0", "ne", "1"},
        {"\"abc\"", "\"abd\"", "lt", "0"},
        {"\"abc\"", "\"abd\"", "gt", "0"},
        {"1", "2", "lt", "1"},
        {"2", "2", "lte", "1"},
        {"\"10\"", "9", "gt", "1"},
        {"2", "3", "gte", "0"},
        {"nan", "1", "lt", "0"},
        {"nan", "nan", "gte", "0"},
        {"0", "\"x\"", "or", "0"},
        {"0", "nan", "or", "1"},
        {"1", "\" 1\"", "and", "1"},
        {"1", "\"0\"", "and", "0"},
        {"null", "1", "and", "0"},
        {"-6", "3", "mod", "-0"},
        {"6", "-4", "mod", "2"},
        {"-7", "-3", "mod", "-1"},
        {"1e300", "7", "mod", "1"},
        {"9007199254740993", "10", "mod", "2"},
        {"5", "inf", "mod", "5"},
    };
    // Each case pushes a and then b, so b is the right operand (5 minus 7 gives -2), and Out
    // prints the one result.
    for (const SOperatorCase& c : cases) {
        SCOPED_TRACE(c.a + " " + c.opcode + " " + c.b);
        CTestMachine machine;
        EXPECT_TRUE(machine.LoadAndRun({"push " + c.a, "push " + c.b, c.opcode, "call Out", "pop"}));
        EXPECT_EQ(machine.Output(), (Texts{c.expected}));
    }
}

// 5 mod 0 is NaN, checked with isnan rather than as text. not gives 0 for NaN, which counts as
// true, and 1 for null and for the text "0".
TEST(InterpreterTest, ModuloByZeroIsNaNAndNotOfNaNIsZero) {
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadAndRun({"push 5", "push 0", "mod", "call Out", "push nan", "not", "call Out", "push null",
                                    "not", "call Out", "push \"0\"", "not", "call Out"}));
    EXPECT_TRUE(std::isnan(machine.out->calls[0][0].ToNumber()));
    EXPECT_EQ(machine.Output()[1], "0");
    EXPECT_EQ(machine.Output()[2], "1");
    EXPECT_EQ(machine.Output()[3], "1");
}

TEST(InterpreterTest, OperatorResultsAreNewValues) {
    // Results must never write through to a variable or a literal they came from.
    CTestMachine machine;
    // a stays 1 while b = (1 + 2) * 3 = 9. c counts 1 and then 2, and the if jumps back while c >=
    // 2 is false, which gives two passes and a final c of 2.
    EXPECT_TRUE(machine.LoadAndRun({"push 1",   "popvar a",  "label again", "pushref a", "push 2",   "plus",
                                    "push 3",   "mul",       "popvar b",    "pushref a", "call Out", "pushref b",
                                    "call Out", "pushref c", "push 1",      "plus",      "popvar c", "pushref c",
                                    "push 2",   "gte",       "if again",    "pushref c", "call Out"}));
    EXPECT_EQ(machine.Output(), (Texts{"1", "9", "1", "9", "2"}));
}

// Each pair of hex digits becomes one byte, in either case. A lone last digit becomes the high
// half of a byte, so "a" gives 0xA0. The second expectation has an explicit length of 3 because
// its first byte is zero.
TEST(InterpreterTest, PushdataDecodesHexadecimalPairs) {
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadAndRun({"pushdata 41a", "call Out", "pushdata 00fF7e", "call Out"}));
    EXPECT_EQ(machine.Output(), (Texts{"A\xa0", std::string("\x00\xff\x7e", 3)}));
}

// if jumps when the value counts as false: 0, null, the empty text, "0" and "x" jump, while " 1",
// NaN and -1 do not. A jump skips Out, so no output means it jumped.
TEST(InterpreterTest, IfJumpsOnFalseValues) {
    struct SCase {
        std::string condition;
        bool jumps;
    };
    for (const SCase& c : std::vector<SCase>{{"0", true},
                                             {"null", true},
                                             {"\"\"", true},
                                             {"\"0\"", true},
                                             {"\"x\"", true},
                                             {"\" 1\"", false},
                                             {"nan", false},
                                             {"-1", false}}) {
        SCOPED_TRACE(c.condition);
        CTestMachine machine;
        EXPECT_TRUE(machine.LoadAndRun({"push " + c.condition, "if skip", "push 1", "call Out", "label skip"}));
        EXPECT_EQ(machine.out->calls.empty(), c.jumps);
    }
}

// ---- Run-time errors ----------------------------------------------------------------------

struct SErrorCase {
    // The program's lines and the last-error text expected after the run.
    Lines program;
    std::string error;
};

// None of these programs has a debug_line, so every report ends in main:0, and each report also
// requests a stop. A goto from main to a label inside function f fails, so that label cannot be
// reached from main.
TEST(InterpreterTest, RunTimeErrors) {
    const std::vector<SErrorCase> cases = {
        {{"pop"}, "Stack underflow"},
        {{"push 1", "plus"}, "Stack underflow"},
        {{"pushmemberref m"}, "Stack underflow"},
        {{"popvar x"}, "Stack underflow"},
        {{"goto nowhere"}, "Incorrect label found in assembly code"},
        {{"push 0", "if nowhere"}, "Incorrect label found in assembly code"},
        {{"goto inside", "function f", "label inside"}, "Incorrect label found in assembly code"},
        {{"call x"}, "Function x does not exist"},
        {{"call Missing_Function"}, "Function Missing_Function does not exist"},
    };
    for (const SErrorCase& c : cases) {
        SCOPED_TRACE(c.program.front());
        CTestMachine machine;
        auto debugger = std::make_shared<CScriptedDebugger>();
        machine.SetDebugger(debugger);
        EXPECT_FALSE(machine.LoadAndRun(c.program));
        EXPECT_EQ(machine.GetLastError(), c.error);
        EXPECT_EQ(debugger->errors, (Texts{c.error + " @ main:0"}));
        EXPECT_TRUE(debugger->stopRequested);
    }
}

// OnMainStep runs before each main instruction, so the throw fails the first one. An exception
// other than a run-time error is reported as Unknown exception instead of with its own message.
TEST(InterpreterTest, ExceptionOtherThanARunTimeErrorIsUnknownException) {
    class CThrowingMachine : public CTestMachine {
    public:
        void OnMainStep() override { throw std::logic_error("not for the user"); }
    } machine;
    auto debugger = std::make_shared<CScriptedDebugger>();
    machine.SetDebugger(debugger);
    EXPECT_FALSE(machine.LoadAndRun({"push 1"}));
    EXPECT_EQ(machine.GetLastError(), "Unknown exception");
    EXPECT_EQ(debugger->errors, (Texts{"Unknown exception @ main:0"}));
}

// A failed allocation, in the machine or in a built-in, ends the run with "Out of memory",
// reported once by the loaded function that was running.
TEST(InterpreterTest, AllocationFailureIsOutOfMemory) {
    class CThrowingMachine : public CTestMachine {
    public:
        void OnMainStep() override { throw std::bad_alloc(); }
    } machine;
    auto debugger = std::make_shared<CScriptedDebugger>();
    machine.SetDebugger(debugger);
    EXPECT_FALSE(machine.LoadAndRun({"push 1"}));
    EXPECT_EQ(machine.GetLastError(), "Out of memory");
    EXPECT_EQ(debugger->errors, (Texts{"Out of memory @ main:0"}));

    // A built-in whose Execute always throws bad_alloc, so the failure starts inside a built-in
    // called from f.
    class CNoMemory : public IFunction {
    public:
        std::string GetName() const override { return "NoMemory"; }
        bool Execute(CVirtualMachine*, ValueStack*, CallFrameStack*) override { throw std::bad_alloc(); }
        bool IsInternal() const override { return true; }
        bool IsEmpty() const override { return false; }
    };
    CTestMachine builtinFails;
    auto builtinDebugger = std::make_shared<CScriptedDebugger>();
    builtinFails.SetDebugger(builtinDebugger);
    builtinFails.AddFunction(std::make_shared<CNoMemory>());
    // The report names f:0, the loaded function that was running when its call of NoMemory failed,
    // not the built-in and not main.
    EXPECT_FALSE(builtinFails.LoadAndRun({"call f", "function f", "call NoMemory"}));
    EXPECT_EQ(builtinFails.GetLastError(), "Out of memory");
    EXPECT_EQ(builtinDebugger->errors, (Texts{"Out of memory @ f:0"}));
}

// CallFunction with an empty name runs the main program. minus finds only one value, and
// afterwards the stack is empty while the failed execution's frame stays in frames.
TEST(InterpreterTest, TwoValueInstructionOnOneValueLeavesTheStackEmpty) {
    CTestMachine machine;
    ValueStack stack;
    CallFrameStack frames;
    machine.Load({"push 1", "minus"});
    EXPECT_FALSE(machine.CallFunction("", &stack, &frames));
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(frames.size(), 1u);
}

// The label is looked up only when if jumps, and a true value never jumps, so the missing label is
// no error.
TEST(InterpreterTest, TrueConditionNeverLooksUpItsLabel) {
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadAndRun({"push 1", "if nowhere", "push 2", "call Out"}));
    EXPECT_EQ(machine.Output(), (Texts{"2"}));
}

// ---- Calls and frames -----------------------------------------------------------------------

TEST(InterpreterTest, CallsPassArgumentsInOrderAndReturnTheResult) {
    CTestMachine machine;
    // Record takes three arguments, and its result callback pushes "done". It is called as record,
    // since the name matches whatever its case.
    auto record = std::make_shared<CRecordingFunction>("Record", 3);
    record->result = [](ValueStack* stack) { PushString(stack, "done"); };
    machine.AddFunction(record);
    EXPECT_TRUE(machine.LoadAndRun({"push 1",    "push \"two\"", "push null", "call record", "call Out",
                                    "pop",       "push 2",       "push 3",    "call sub",    "call Out",
                                    "pop",       "function sub", "null",      "popvar b",    "popvar a",
                                    "pushref a", "pushref b",    "minus",     "popvar sub",  "pushref sub"}));
    // The arguments arrive in push order, with null showing as an empty text after the last comma.
    // sub pops b and then a, so 2 - 3 = -1.
    EXPECT_EQ(record->Texts(), (Texts{"1, two, "}));
    EXPECT_EQ(machine.Output(), (Texts{"done", "-1"}));
}

TEST(InterpreterTest, RecursiveCallsKeepTheirOwnLocals) {
    // fact(n): fact = 1; if n > 1 then fact = fact(n - 1) * n
    CTestMachine machine;
    // For fact(10), each call keeps its own n across its recursive call, so the products unwind as
    // 2, 6, 24 and so on up to 10! = 3628800. The if jumps to done when n > 1 is false.
    EXPECT_TRUE(machine.LoadAndRun(
        {"push 10",     "call fact", "call Out", "pop",         "function fact", "null",        "popvar n", "push 1",
         "popvar fact", "pushref n", "push 1",   "gt",          "if done",       "pushref n",   "push 1",   "minus",
         "call fact",   "pushref n", "mul",      "popvar fact", "label done",    "pushref fact"}));
    EXPECT_EQ(machine.Output(), (Texts{"3628800"}));
}

// Where records every frame as function:line, with 0 where no debug_line has run: main:0 when
// called from main, then main:0 outer:7 inner:0 when reached through outer and inner. Its top
// frame is its caller's, whose locals hold x and whose globals are the machine's. Outer reaches
// outer whatever the case.
TEST(InterpreterTest, FramesDescribeTheCallChain) {
    CTestMachine machine;
    auto where = std::make_shared<CRecordingFunction>("Where", 0);
    std::vector<std::string> seen;
    where->action = [&](CallFrameStack& frames) {
        std::string chain;
        for (const SCallFrame& frame : frames) chain += FrameText(frame) + " ";
        seen.push_back(chain);
        EXPECT_EQ(frames.back().globals, &machine.GetGlobals());
        EXPECT_EQ(frames.back().locals->count("x"), 1u);
    };
    machine.AddFunction(where);
    ValueStack stack;
    CallFrameStack frames;
    machine.Load({"push 1", "popvar x", "call where", "pop", "call Outer", "pop", "function outer", "debug_line 7",
                  "push 1", "popvar x", "call inner", "pop", "pushref outer", "function inner", "push 1", "popvar x",
                  "call Where", "pop", "pushref inner"});
    EXPECT_TRUE(machine.CallFunction("", &stack, &frames));
    EXPECT_EQ(seen, (Texts{"main:0 ", "main:0 outer:7 inner:0 "}));
    // A successful run pops every frame it pushed and leaves no value on the stack.
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(stack.size(), 0u);
}

TEST(InterpreterTest, ErrorThreeCallsDeepIsReportedOnce) {
    CTestMachine machine;
    auto debugger = std::make_shared<CScriptedDebugger>();
    machine.SetDebugger(debugger);
    ValueStack stack;
    CallFrameStack frames;
    machine.Load({"push 1", "call f1", "push 2", "call Out", "function f1", "call f2", "pushref f1", "function f2",
                  "debug_line 4", "call f3", "pushref f2", "function f3", "debug_line 9", "push 5", "goto missing",
                  "pushref f3"});
    EXPECT_FALSE(machine.CallFunction("", &stack, &frames));
    EXPECT_EQ(debugger->errors, (Texts{"Incorrect label found in assembly code @ f3:9"}));
    EXPECT_EQ(debugger->errorFrameCounts, (std::vector<std::size_t>{4}));
    // The frames stay behind for the report instead of being popped on failure.
    EXPECT_EQ(frames.size(), 4u);
    // The frames left for the report point at nothing that ended with their executions.
    for (const SCallFrame& frame : frames) EXPECT_TRUE(!frame.locals && !frame.localSlots) << FrameText(frame);
    EXPECT_EQ(stack.size(), 2u);  // the 1 main pushed and the 5 of f3
    EXPECT_EQ(machine.GetLastError(), "Incorrect label found in assembly code");
    EXPECT_TRUE(machine.out->calls.empty());
}

// TwoArguments, called with no arguments, fails. The run ends with false, yet with no report, no
// last-error text and no stop request, and main's Out after f never runs.
TEST(InterpreterTest, FailedBuiltinEndsTheRunWithoutAnError) {
    CTestMachine machine;
    auto debugger = std::make_shared<CScriptedDebugger>();
    machine.SetDebugger(debugger);
    machine.AddFunction(std::make_shared<CRecordingFunction>("TwoArguments", 2));
    EXPECT_FALSE(
        machine.LoadAndRun({"push 1", "call f", "push 2", "call Out", "function f", "call TwoArguments", "pushref f"}));
    EXPECT_TRUE(debugger->errors.empty());
    EXPECT_EQ(machine.GetLastError(), "");
    EXPECT_FALSE(debugger->stopRequested);
    EXPECT_TRUE(machine.out->calls.empty());
}

// Only main's push, call and pop count; f's three instructions run without the hook.
TEST(InterpreterTest, MainStepHookRunsBeforeEachMainInstructionOnly) {
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadAndRun({"push 1", "call f", "pop", "function f", "null", "null", "pushref f"}));
    EXPECT_EQ(machine.mainSteps, 3);
}

// Recursion that counts $n down to 0 nests 1 + n executions (the main function and n calls).
Lines Recursion(int n) {
    // The counter is global, so every execution of r sees the same $n. With n = 2, r sets $n to 1
    // and calls again, then sets it to 0 and the if jumps to end: two calls under main.
    return {"push " + std::to_string(n),
            "popvar $n",
            "call r",
            "pop",
            "push \"done\"",
            "call Out",
            "function r",
            "pushref $n",
            "push 1",
            "minus",
            "popvar $n",
            "pushref $n",
            "if end",
            "call r",
            "pop",
            "label end",
            "pushref r"};
}

// kMaxCallDepth - 1 calls nest exactly kMaxCallDepth executions, the most allowed, and the run
// ends normally.
TEST(InterpreterTest, NestingUpToTheBoundRuns) {
    CTestMachine machine;
    EXPECT_TRUE(machine.LoadAndRun(Recursion(CVirtualMachine::kMaxCallDepth - 1)));
    EXPECT_EQ(machine.Output(), (Texts{"done"}));
}

TEST(InterpreterTest, RunawayRecursionIsStackOverflow) {
    CTestMachine machine;
    auto debugger = std::make_shared<CScriptedDebugger>();
    machine.SetDebugger(debugger);
    // One more call than the bound allows must fail.
    EXPECT_FALSE(machine.LoadAndRun(Recursion(CVirtualMachine::kMaxCallDepth)));
    EXPECT_EQ(machine.GetLastError(), "Stack overflow");
    // The call that would go past the bound fails in its caller, whose frame is the top one.
    EXPECT_EQ(debugger->errors, (Texts{"Stack overflow @ r:0"}));
    // The report sees the full nest of kMaxCallDepth frames at the failing call.
    EXPECT_EQ(debugger->errorFrameCounts,
              (std::vector<std::size_t>{static_cast<std::size_t>(CVirtualMachine::kMaxCallDepth)}));
    // The machine is fit for the next run.
    EXPECT_TRUE(machine.LoadAndRun(Recursion(10)));
    EXPECT_EQ(machine.Output(), (Texts{"done"}));
}

// FOREVER reaches forever whatever the case, and with no base case the bound ends it with the same
// error.
TEST(InterpreterTest, EndlessRecursionWithoutBaseCaseIsStackOverflow) {
    CTestMachine machine;
    EXPECT_FALSE(machine.LoadAndRun({"call forever", "function forever", "call FOREVER", "pushref forever"}));
    EXPECT_EQ(machine.GetLastError(), "Stack overflow");
}

// ---- The end request ------------------------------------------------------------------

// Endless loops in the shapes the compiler writes them (WHILE: a goto back to the test; FOR: a
// goto back to the step, which jumps on to the test), in the main program and in a function,
// prepared both ways: once the end is requested (here by the loop's third Out), the program ends
// at the next jump back, quietly, as a debugger's Stop ends it.
TEST(InterpreterTest, AnEndRequestEndsEndlessLoops) {
    const Lines whileLoop = {"label start", "push 1", "if end", "push 1", "call Out", "pop", "goto start", "label end"};
    // In the FOR shape, i counts up from 1 and the loop goes on while 1e300 < i is false, so its
    // own test never ends it. goto step leads on to goto cond, which makes two jumps back per
    // pass.
    const Lines forLoop = {"push 1",    "popvar i", "label cond", "push 1e300", "pushref i",
                           "lt",        "if begin", "goto end",   "label step", "push 1",
                           "pushref i", "plus",     "popvar i",   "goto cond",  "label begin",
                           "pushref i", "call Out", "pop",        "goto step",  "label end"};
    // Each loop runs in main and inside f, under both loading modes: eight runs, each with a fresh
    // machine, request and debugger.
    for (const Lines& loop : {whileLoop, forLoop}) {
        Lines inFunction = {"call f", "pop", "push 1", "call Out", "function f"};
        inFunction.insert(inFunction.end(), loop.begin(), loop.end());
        for (const Lines& program : {loop, inFunction}) {
            for (const Loading loading : {Loading::Shaped, Loading::Plain}) {
                SCOPED_TRACE(program.front() + (loading == Loading::Shaped ? " shaped" : " plain"));
                CTestMachine machine;
                machine.SetLoading(loading);
                CEndRequest request;
                machine.SetEndRequest(request);
                auto debugger = std::make_shared<CScriptedDebugger>();
                machine.SetDebugger(debugger);
                // Out's action requests the end on its third call. The loop reaches a jump back
                // before a fourth Out, and inside f the end also skips main's Out after the call.
                machine.out->action = [&](CallFrameStack&) {
                    if (machine.out->calls.size() == 3) request.Request();
                };
                // The run returns false with no report and no last error, the same quiet end as a
                // debugger's Stop.
                EXPECT_FALSE(machine.LoadAndRun(program));
                EXPECT_EQ(machine.out->calls.size(), 3u);
                EXPECT_TRUE(debugger->errors.empty());
                EXPECT_EQ(machine.GetLastError(), "");
            }
        }
    }
}

// A wait that the request cuts short says so; one that runs out says not.
TEST(InterpreterTest, AnEndRequestCutsAWaitShort) {
    CEndRequest request;
    // A deadline that has already passed returns false at once, since nothing has been requested.
    EXPECT_FALSE(request.WaitUntil(std::chrono::steady_clock::now()));
    std::thread other([&] { request.Request(); });
    // The other thread's request wakes the wait long before the hour is up, and the request stays
    // set afterwards.
    EXPECT_TRUE(request.WaitUntil(std::chrono::steady_clock::now() + std::chrono::hours(1)));
    other.join();
    EXPECT_TRUE(request.IsRequested());
}

}  // namespace
}  // namespace vm::test
