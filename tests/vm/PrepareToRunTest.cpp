// The faster forms the loader gives instructions behave as the instructions they stand for:
// a variable pushed to be read is read when it is used, a comparison that jumps tests as the
// comparison and the if would, and jumps onto gotos end where the gotos would.
#include "tests/vm/TestMachine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vm {
namespace {

using test::CTestMachine;

using Lines = std::vector<std::string>;
using Texts = std::vector<std::string>;

// One case: its lines, loaded and run on a fresh machine, and the texts Out must receive in order,
// where an empty list means Out is never called.
struct SProgramCase {
    const char* name;
    Lines program;
    Texts output;
};

// Each case holds a moment where a shaped form that read or wrote at the wrong time would change
// the output. In the first, $x is 1 at its push, and g sets it to 10 while leaving its own result
// unset, so "10" shows $x is read at the plus; read at the push, it would give 1.
TEST(PrepareToRunTest, ShapedCodeGivesTheResultsOfTheProgramAsWritten) {
    // More traces: the folded right operand gives 5 minus 2, so 3, and 10 divided by 4 gives 2.5.
    // "lt and if" prints 7 because 1 < 2 holds and the if falls through, so an if jumps only when
    // its value does not hold. In "a label between comparison and if keeps both", the if is
    // reached twice: first from the eq (1 equals 1, no jump, 5 printed), then from goto check with
    // 0 on the stack, which jumps to end.
    const std::vector<SProgramCase> cases = {
        {"a call between the push and the use sees the change",
         {"push 1", "popvar $x", "pushref $x", "call g", "plus", "call Out", "pop", "function g", "push 10",
          "popvar $x", "pushref g"},
         {"10"}},
        {"an item key is read at the push",
         {"push 2", "popvar k", "pushref a", "pushref k", "pusharrayitemref", "push 5", "assign", "pushref a", "push 2",
          "pusharrayitemref", "call Out"},
         {"5"}},
        {"a text grows in place and stays the variable's own",
         {"push \"a\"", "popvar s", "pushref s", "pushref s", "pushref s", "concat", "assign", "pushref s",
          "push \"b\"", "concat", "call Out", "pop", "pushref s", "call Out"},
         {"aab", "aa"}},
        {"items read, copied and set through a container variable",
         {"push 1",           "popvar k", "pushref a", "pushref k", "pusharrayitemref",
          "push 5",           "assign",   "pushref b", "pushref a", "pushref k",
          "pusharrayitemref", "assign",   "pushref a", "pushref k", "pusharrayitemref",
          "pushref b",        "plus",     "call Out",  "pop",       "pushref a",
          "call Out"},
         {"10", ""}},
        {"an item set from itself",
         {"pushref a", "push 1", "pusharrayitemref", "pushref a", "push 1", "pusharrayitemref", "push 1", "plus",
          "assign", "pushref a", "push 1", "pusharrayitemref", "call Out"},
         {"1"}},
        {"an item target that a call replaces takes the value where it was",
         {"pushref $a", "push 1", "pusharrayitemref", "call g", "assign", "pushref $a", "push 1", "pusharrayitemref",
          "call Out", "pop", "pushref $a", "call Out", "function g", "push 7", "popvar $a", "push 5", "popvar g",
          "pushref g"},
         {"", "7"}},
        {"a member copied whole keeps its own members",
         {"pushref a", "pushmemberref m", "pushmemberref k", "push 3", "assign", "pushref b", "pushref a",
          "pushmemberref m", "assign", "pushref b", "pushmemberref k", "call Out"},
         {"3"}},
        {"a variable copied whole keeps its items, and the copy is its own",
         {"pushref a", "push 1", "pusharrayitemref", "push 4", "assign", "pushref b", "pushref a", "assign",
          "pushref a", "push 1", "pusharrayitemref", "push 5", "assign", "pushref b", "push 1", "pusharrayitemref",
          "call Out"},
         {"4"}},
        {"a function's result keeps its members",
         {"pushref r", "call g", "assign", "pushref r", "pushmemberref m", "call Out", "function g", "pushref g",
          "pushmemberref m", "push 1", "assign", "pushref g"},
         {"1"}},
        {"a member set after a concat",
         {"pushref p", "pushmemberref t", "push \"a\"", "push \"b\"", "concat", "assign", "pushref p",
          "pushmemberref T", "call Out"},
         {"ab"}},
        {"a folded variable is the right operand",
         {"push 2", "popvar y", "push 5", "pushref y", "minus", "call Out", "pop", "push 10", "push 4", "div",
          "call Out"},
         {"3", "2.5"}},
        {"both operands folded: two variables, a variable and a constant, one variable twice",
         {"push 7", "popvar a", "push 2", "popvar b", "pushref a", "pushref b", "minus", "call Out", "pop", "pushref a",
          "push 1", "minus", "call Out", "pop", "pushref a", "pushref a", "mul", "call Out"},
         {"5", "6", "49"}},
        {"a folded left operand never used before is created Null",
         {"pushref u", "push 1", "plus", "call Out", "pop", "pushref u", "call Out"},
         {"1", ""}},
        {"a comparison of two folded variables jumps, and a jump onto the left push runs it",
         {"push 1", "popvar a", "push 2", "popvar b", "goto test", "push 9", "call Out", "label test", "pushref a",
          "pushref b", "gt", "if skip", "push 8", "call Out", "label skip", "push 7", "call Out"},
         {"7"}},
        {"gotos to a function's end return its result",
         {"push 1",    "call g",      "call Out", "pop",       "push 0",     "call g",   "call Out", "pop",
          "goto end",  "push 9",      "call Out", "label end", "function g", "if other", "push 5",   "popvar g",
          "goto done", "label other", "push 6",   "popvar g",  "label done", "pushref g"},
         {"5", "6"}},
        {"a jump onto a folded push runs the push",
         {"push 5", "goto p", "push 100", "label p", "push 1", "plus", "call Out"},
         {"6"}},
        {"a jump onto a constant folded into assignments",
         {"goto p", "label p", "push 3", "popvar x", "pushref a", "push 1", "pusharrayitemref", "push 4", "assign",
          "pushref x", "call Out", "pop", "pushref a", "push 1", "pusharrayitemref", "call Out"},
         {"3", "4"}},
        {"increments, of one variable whatever its case, and a jump onto one",
         {"push 5", "popvar $X", "goto inc", "push 100", "popvar $x", "label inc", "push 2", "pushref $x", "plus",
          "popvar $X", "push 1", "pushref $x", "plus", "popvar y", "pushref $x", "call Out", "pop", "pushref y",
          "call Out"},
         {"7", "8"}},
        {"item keys taken from their variables: set to a constant, read, copied, and a Null key",
         {"push 2",           "popvar k",
          "pushref a",        "pushref k",
          "pusharrayitemref", "push 7",
          "assign",           "pushref a",
          "pushref k",        "pusharrayitemref",
          "push 0",           "plus",
          "call Out",         "pop",
          "pushref b",        "pushref a",
          "pushref k",        "pusharrayitemref",
          "assign",           "pushref b",
          "push 0",           "plus",
          "call Out",         "pop",
          "pushref a",        "pushref u",
          "push 1",           "plus",
          "pusharrayitemref", "push 3",
          "assign",           "pushref a",
          "pushref u",        "pusharrayitemref",
          "push 0",           "plus",
          "call Out"},
         {"7", "7", "0"}},
        {"an item of a variable keyed by that variable",
         {"push 1", "popvar i", "pushref i", "pushref i", "pusharrayitemref", "push 5", "assign", "pushref i",
          "pushref i", "pusharrayitemref", "push 0", "plus", "call Out", "pop", "pushref i", "push 0", "plus",
          "call Out"},
         {"5", "1"}},
        {"a variable assigned from another is a copy, with its items, and from itself stays whole",
         {"push 3", "popvar y",  "pushref x", "pushref y", "assign",    "push 4", "popvar y",         "pushref x",
          "push 0", "plus",      "call Out",  "pop",       "pushref y", "push 1", "pusharrayitemref", "push 5",
          "assign", "pushref x", "pushref y", "assign",    "pushref y", "push 1", "pusharrayitemref", "push 6",
          "assign", "pushref x", "pushref x", "assign",    "pushref x", "push 1", "pusharrayitemref", "push 0",
          "plus",   "call Out"},
         {"3", "5"}},
        {"a loop stepping by a variable, its body ending on a goto to the step",
         {"push 0",    "popvar x",  "push 3", "popvar s", "label test", "pushref x",  "push 9",    "lt",
          "if done",   "pushref x", "push 0", "plus",     "call Out",   "pop",        "goto step", "label step",
          "pushref s", "pushref x", "plus",   "popvar x", "goto test",  "label done", "pushref x", "call Out"},
         {"0", "3", "6", "9"}},
        {"a comparison with a folded variable jumps",
         {"push 1", "popvar n", "push 0", "pushref n", "lt", "if skip", "push 9", "call Out", "label skip"},
         {"9"}},
        {"a member read again after its owner's members were replaced",
         {"pushref p", "pushmemberref x", "push 1",    "assign",      "pushref q", "pushmemberref x", "push 2",
          "assign",    "push 0",          "popvar k",  "label again", "pushref p", "pushmemberref x", "call Out",
          "pop",       "pushref p",       "pushref q", "assign",      "pushref k", "push 1",          "plus",
          "popvar k",  "pushref k",       "push 2",    "gte",         "if again"},
         {"1", "2"}},
        {"a member read again after its owner was freed and made anew",
         {"push 0",     "popvar k",  "label again", "call make",     "pushmemberref x", "call Out",
          "pop",        "pushref k", "push 1",      "plus",          "popvar k",        "pushref k",
          "push 2",     "gte",       "if again",    "function make", "pushref make",    "pushmemberref x",
          "pushref $n", "push 1",    "plus",        "assign",        "pushref $n",      "push 1",
          "plus",       "popvar $n", "pushref make"},
         {"1", "2"}},
        {"lt and if", {"push 1", "push 2", "lt", "if skip", "push 7", "call Out", "pop", "label skip"}, {"7"}},
        {"gte jumps when it does not hold",
         {"push 1", "push 2", "gte", "if skip", "push 7", "call Out", "pop", "label skip"},
         {}},
        {"eq compares texts", {"push \"a\"", "push \"a\"", "eq", "if skip", "push 1", "call Out", "label skip"}, {"1"}},
        {"eq of NaN does not hold", {"push nan", "push nan", "eq", "if skip", "push 1", "call Out", "label skip"}, {}},
        {"ne of Null and 0 holds", {"push null", "push 0", "ne", "if skip", "push 1", "call Out", "label skip"}, {"1"}},
        {"a label between comparison and if keeps both",
         {"push 1", "push 1", "eq", "label check", "if end", "push 5", "call Out", "pop", "push 0", "goto check",
          "label end"},
         {"5"}},
        {"an assign whose operands were pushed above a waiting value leaves that value",
         {"pushref x", "pushref a", "push 1", "assign", "call Out", "pop", "pushref a", "call Out"},
         {"", "1"}},
        {"a chain of gotos",
         {"goto a", "push 1", "call Out", "label a", "goto b", "push 2", "call Out", "label b", "push 3", "call Out"},
         {"3"}},
    };
    // In the loop case, the body's goto lands on the step: x runs 0, 3 and 6 through the body, and
    // at 9 the lt fails, so the if jumps to done, which prints 9.
    for (const SProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh machine per case keeps variables and output from leaking between cases.
        CTestMachine machine;
        // In "an assign whose operands were pushed above a waiting value", assign takes the
        // reference to a and the 1 and leaves the reference to x, so Out prints x, still Null, as
        // "" and then a as "1".
        EXPECT_TRUE(machine.LoadAndRun(c.program)) << machine.GetLastError();
        // In the increments case, $X and $x are one variable: 5 plus 2 gives 7, then y is 1 plus
        // 7, so 8; the goto skips the 100 that would have replaced it.
        EXPECT_EQ(machine.Output(), c.output);
    }
}

// Broken programs must fail with the same message in both loading modes: a comparison with fewer
// than two values underflows the stack, and an if or a goto to an undefined label fails with the
// label message, even one reached by a goto onto it.
TEST(PrepareToRunTest, ShapedCodeFailsAsTheProgramAsWritten) {
    const std::vector<std::pair<Lines, std::string>> cases = {
        {{"push 1", "lt", "if end", "label end"}, "Stack underflow"},
        {{"eq", "if end", "label end"}, "Stack underflow"},
        {{"ne", "if end", "label end"}, "Stack underflow"},
        {{"lt", "if end", "label end"}, "Stack underflow"},
        {{"gt", "if end", "label end"}, "Stack underflow"},
        {{"lte", "if end", "label end"}, "Stack underflow"},
        {{"gte", "if end", "label end"}, "Stack underflow"},
        {{"push 1", "push 2", "gt", "if nowhere"}, "Incorrect label found in assembly code"},
        {{"goto a", "label a", "goto nowhere"}, "Incorrect label found in assembly code"},
    };
    for (const auto& [program, error] : cases) {
        // Each program is loaded both shaped and plain, each time on its own machine.
        for (const Loading loading : {Loading::Shaped, Loading::Plain}) {
            SCOPED_TRACE(program.front() + (loading == Loading::Shaped ? " shaped" : " plain"));
            CTestMachine machine;
            // The mode is set before LoadAndRun, which loads the program under it.
            machine.SetLoading(loading);
            EXPECT_FALSE(machine.LoadAndRun(program));
            // Both modes must report the very same text, not just some failure.
            EXPECT_EQ(machine.GetLastError(), error);
        }
    }
}

// Programs that the compiler does not write: a local's assignment whose value calls a function
// that takes fewer or more values than the statement pushed for it, or whose stack the loader
// cannot count. Shaped, each does what it does loaded plain.
TEST(PrepareToRunTest, HandWrittenStacksRunAsLoadedPlain) {
    // g takes one value and leaves one; h binds its one value by reference and sets it; k leaves
    // two values; m's stack depends on the path it takes.
    const Lines callees = {"function g", "popvar a",   "push 9",     "popvar g", "pushref g", "function h", "popref r",
                           "push 5",     "popvar r",   "push 7",     "popvar h", "pushref h", "function k", "push 1",
                           "push 2",     "function m", "pushref $n", "if one",   "push 1",    "label one",  "push 2"};
    // Each f pushes null and a reference to x, calls one callee around the assign to x, prints x,
    // and ends by pushing its own result, which is never set.
    const std::vector<std::pair<const char*, Lines>> cases = {
        {"a call that takes fewer values than lie above the target",
         {"function f", "null", "pushref x", "push 1", "push 2", "call g", "assign", "pushref x", "call Out", "pop",
          "pop", "pushref f"}},
        {"a call that takes the target",
         {"function f", "null", "pushref x", "call h", "push 3", "assign", "pushref x", "call Out", "pop",
          "pushref f"}},
        {"a call that leaves two values",
         {"function f", "null", "pushref x", "call k", "assign", "pushref x", "call Out", "pop", "pop", "pushref f"}},
        {"a call whose stack the loader cannot count",
         {"function f", "null", "pushref x", "push 4", "call m", "plus", "assign", "pushref x", "call Out", "pop",
          "pushref f"}},
        {"a call of a built-in",
         {"function f", "null", "pushref x", "push 4", "call Out", "assign", "pushref x", "call Out", "pop",
          "pushref f"}},
    };
    for (const auto& [name, function] : cases) {
        SCOPED_TRACE(name);
        // The value below f's own stack is the one a miscounted stack would take instead.
        Lines program = {"push 0", "call f", "call Out"};
        // The main function ends at "function f", so the program is push 0, call f and call Out,
        // then f, then every callee.
        program.insert(program.end(), function.begin(), function.end());
        program.insert(program.end(), callees.begin(), callees.end());
        // runs[0] holds the plain run and runs[1] the shaped one, each being Out's texts followed
        // by "ran" or the failure message.
        std::vector<Texts> runs;
        for (const Loading loading : {Loading::Plain, Loading::Shaped}) {
            CTestMachine machine;
            machine.SetLoading(loading);
            const bool ran = machine.LoadAndRun(program);
            Texts run = machine.Output();
            // Adding the outcome makes any difference in success or error text fail the comparison
            // too.
            run.push_back(ran ? "ran" : "failed: " + machine.GetLastError());
            runs.push_back(std::move(run));
        }
        // No output is fixed here: the shaped run must only match whatever the plain run did.
        EXPECT_EQ(runs[1], runs[0]);
    }
}

// Shaping takes one pass over long runs: a chain of gotos, each onto the next, and a run of
// pushes none of which is used. (Looking from each one to the end of the run once made a program
// of a few megabytes take hours to load.)
TEST(PrepareToRunTest, LongRunsOfGotosAndPushesLoadAndRun) {
    // This count gives 600000 lines of gotos and labels, then 300000 lines of pushes.
    constexpr int kLength = 300000;
    Lines program;
    for (int k = 0; k < kLength; ++k) {
        // Goto lk jumps to label lk, which stands just before goto lk+1, so the chain ends on the
        // first pushref x.
        program.push_back("goto l" + std::to_string(k));
        program.push_back("label l" + std::to_string(k));
    }
    // None of these references is popped or used; push 7 and its Out after them must still print
    // 7.
    for (int k = 0; k < kLength; ++k) program.push_back("pushref x");
    program.insert(program.end(), {"push 7", "call Out"});
    CTestMachine machine;
    // Passing at all shows the load finished, and the single 7 shows the chain and the unused
    // pushes changed nothing.
    EXPECT_TRUE(machine.LoadAndRun(program));
    EXPECT_EQ(machine.Output(), (Texts{"7"}));
}

// A goto that leads back to itself is a loop of the program, not of the loader.
TEST(PrepareToRunTest, GotoCircleLoadsAndRunsUntilStopped) {
    // The machine overrides OnMainStep to count steps and throws at the hundredth, the only way
    // this circle stops.
    class CCountingMachine : public CTestMachine {
    public:
        void OnMainStep() override {
            // The thrown text "enough" is the one the test expects back as the last error.
            if (++mainSteps == 100) throw std::runtime_error("enough");
        }
    } machine;
    // The circle label a, goto b, label b, goto a still loads; running ends only through the
    // thrown error, which LoadAndRun reports as false, keeping the exception's message as the last
    // error.
    EXPECT_FALSE(machine.LoadAndRun({"label a", "goto b", "label b", "goto a"}));
    EXPECT_EQ(machine.GetLastError(), "enough");
}

}  // namespace
}  // namespace vm
