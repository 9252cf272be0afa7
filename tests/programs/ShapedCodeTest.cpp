// Which instructions the loader leaves for a line of source, as Lua's tests check its code
// generator: each case compiles a short program in Build mode, loads it shaped and lists the
// instructions of its main program (or of a function) as the interpreter runs them, one line
// each: the operation, its operand, "@" and the owner folded into a member instruction (a
// variable, or an item of one by a variable or a constant key, with "^" when it takes the item
// that the member instruction before it found), "<" and the variable folded in
// as its left operand, key, step or source, "#" and a constant folded in, and "->" and the
// position it jumps to. A shaping
// that stops happening, or happens where it must not, changes a listing.
#include "tests/programs/ProgramRunner.h"

#include "vm/LoadedFunction.h"
#include "vm/VirtualMachine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A constant as a listing shows it.
std::string Constant(const vm::CValue& constant) {
    const bool isText = constant.Kind() == vm::ValueKind::String;
    return "#" + (isText ? "\"" + constant.ToString() + "\"" : constant.ToString());
}

// One instruction's line; jump positions count from `first`.
std::string Listed(const vm::SInstruction& instruction, std::size_t first) {
    std::string line(vm::OperationName(instruction.operation));
    if (!instruction.operand.empty()) line += " " + instruction.operand;
    if (const vm::SInstruction* owner = instruction.owner.get()) {
        line += " @" + owner->operand;
        if (owner->containerIsVariable)
            line += "[" + (owner->foldedPush ? owner->foldedPush->operand : Constant(owner->constant)) + "]";
        if (instruction.ownerSource == vm::OwnerSource::FoundItem) line += "^";
    }
    if (instruction.foldedPush) line += " <" + instruction.foldedPush->operand;
    const bool constantStep = instruction.operation == vm::Operation::AddToVariable && !instruction.foldedPush;
    if (instruction.rightOperand == vm::RightOperand::Constant || constantStep)
        line += " " + Constant(instruction.constant);
    if (instruction.target != vm::SInstruction::kNoTarget) line += " ->" + std::to_string(instruction.target - first);
    return line;
}

struct SListingCase {
    const char* given;   // variables set to 0 first, so that the source may read them
    const char* source;  // lines separated by LF
    Lines listing;       // of the source's own instructions, behind those of the given ones
    const char* function = "";
};

// The listing of the case's function (the main program for the empty name), loaded as asked.
Lines ListOperations(const SListingCase& c, vm::Loading loading = vm::Loading::Shaped) {
    std::istringstream given(c.given);
    std::string source;
    std::size_t givenCount = 0;
    for (std::string name; given >> name; ++givenCount) source += name + " = 0\n";
    source += c.source;
    const basic::SCompiledProgram compiled =
        programs::CompileSource(source, std::string(BRAMBLY_SOURCE_DIR) + "/listing.bas", basic::CompilerMode::Build);
    EXPECT_TRUE(compiled.ok) << compiled.result.text;
    vm::CVirtualMachine machine;
    machine.SetLoading(loading);
    EXPECT_TRUE(machine.LoadProgramFromString(compiled.programText));
    const auto* loaded = dynamic_cast<const vm::CFunction*>(machine.FindFunction(c.function));
    if (!loaded) return {"no function " + std::string(c.function)};
    const std::size_t first = *c.function ? 0 : givenCount;
    Lines listing;
    for (std::size_t at = first; at < loaded->Instructions().size(); ++at)
        listing.push_back(Listed(loaded->Instructions()[at], first));
    return listing;
}

TEST(ShapedCodeTest, LinesGiveTheseInstructions) {
    const std::vector<SListingCase> cases = {
        {"", "x = 1", {"popvar x #1", "end"}},
        {"y", "x = y", {"popvar x <y", "end"}},
        {"y", "x = y + 1", {"plus <y #1", "popvar x", "end"}},
        {"y z", "x = y - z", {"minus z <y", "popvar x", "end"}},
        {"y z", "x = y & z", {"pushref x", "pushref y", "pushscalarof z", "concat", "assign", "end"}},
        {"s", "s = s & \"a\"", {"pushref s", "pushref s", "push \"a\"", "concat", "assign", "end"}},
        {"", "p.x = 3", {"assignmember x @p #3", "end"}},
        {"", "p.x = p.x + 1", {"pushmemberscalar x @p", "plus #1", "assignmember x @p", "end"}},
        {"p", "x = p.x", {"pushmemberforcopy x @p", "popvar x", "end"}},
        {"p", "q = p.x * 2", {"pushmemberscalar x @p", "mul #2", "popvar q", "end"}},
        {"p i",
         "p[i].x = p[i].x + p[i].dx",
         {"pushmemberscalar x @p[i]", "pushmemberscalar dx @p[i]^", "plus", "assignmember x @p[i]^", "end"}},
        {"p", "p[2].y = -p[2].y", {"push 0", "pushmemberscalar y @p[#2]", "minus", "assignmember y @p[#2]^", "end"}},
        {"q k",
         "q[k].m = q[k]",
         {"pushref q", "pushscalarof k", "pusharrayitemref", "pushitemforcopy q <k", "assignmember m", "end"}},
        {"r", "r.m = r.n", {"pushref r", "pushmemberforcopy n @r", "assignmember m", "end"}},
        {"a i", "a[i] = i * 2", {"pushscalarof i", "mul <i #2", "assignitem a", "end"}},
        {"a i sum", "sum = sum + a[i]", {"pushscalarof sum", "pushitemscalar a <i", "plus", "popvar sum", "end"}},
        {"", "a[1] = 5", {"push 1", "assignitem a #5", "end"}},
        {"k", "a[k] = 5", {"assignitem a <k #5", "end"}},
        {"b k", "a[k] = b[k]", {"pushscalarof k", "pushitemforcopy b <k", "assignitem a", "end"}},
        {"x", "x.m = x", {"pushref x", "pushforcopy x", "assignmember m", "end"}},
        {"z", "z[1] = z", {"pushref z", "push 1", "pushforcopy z", "assignitem", "end"}},
        {"u k", "u[k] = u", {"pushref u", "pushscalarof k", "pushforcopy u", "assignitem", "end"}},
        {"v", "v.m.n = v", {"pushref v", "pushmemberref m", "pushforcopy v", "assignmember n", "end"}},
        {"x", "IF x < 3 THEN\n  x = 0\nEND IF", {"jumpunlesslt label2 <x #3 ->2", "popvar x #0", "end"}},
        {"x y", "IF x = y THEN\n  x = 0\nEND IF", {"jumpunlesseq y <x ->2", "popvar x #0", "end"}},
        {"t",
         "FOR i = 1 TO 10\n  t = t + i\nNEXT",
         {"popvar i #1", "push 10", "jumpunlesslt i ->6", "end", "addtovariable i #1 ->1", "goto label1 ->1",
          "plus i <t", "popvar t", "addtovariable i #1 ->1", "end"}},
        {"t s",
         "FOR i = 1 TO 10 STEP s\n  t = t + i\nNEXT",
         {"popvar i #1", "push 10", "jumpunlesslt i ->6", "end", "addtovariable i <s ->1", "goto label1 ->1",
          "plus i <t", "popvar t", "addtovariable i <s ->1", "end"}},
        {"x",
         "WHILE x < 3\n  x = x + 1\nWEND",
         {"jumpunlesslt label2 <x #3 ->4", "plus <x #1", "popvar x", "goto label1 ->0", "end"}},
        {"x", "print(x)", {"pushref x", "call print", "pop", "end"}},
        {"y", "x = NOT y", {"pushscalarof y", "not", "popvar x", "end"}},
        {"a i", "a[i] = a[i] + 1", {"pushscalarof i", "pushitemscalar a <i", "plus #1", "assignitem a", "end"}},
        {"",
         "FUNCTION g(n)\n  g = n\nEND FUNCTION\np.x = g(1)",
         {"pushref p", "pushmemberref x", "push 1", "call g", "assign", "end"}},
        {"", "FUNCTION g(n)\n  g = n\nEND FUNCTION\ny = g(1) + 1", {"push 1", "call g", "plus #1", "popvar y", "end"}},
        {"",
         "FUNCTION g(n)\n  g = n\nEND FUNCTION\n$y = g(1) + 1",
         {"pushref $y", "push 1", "call g", "plus #1", "assign", "end"}},
        {"s",
         "FUNCTION g(n)\n  g = n\nEND FUNCTION\ns = s & g(1)",
         {"pushref s", "pushref s", "push 1", "call g", "concat", "assign", "end"}},
        {"",
         "FUNCTION f(n)\n  f = n * 2\nEND FUNCTION\nprint(f(1))",
         {"popvar n", "mul <n #2", "popvar f", "pushlocalatend f", "end"},
         "f"},
        {"",
         "FUNCTION f(n)\n  IF n < 2 THEN\n    f = n\n    EXIT FUNCTION\n  END IF\n  f = f(n - 1) + f(n - 2)\nEND "
         "FUNCTION\nprint(f(1))",
         {"popvar n", "jumpunlesslt label3 <n #2 ->4", "popvar f <n", "pushlocalatend f", "minus <n #1", "call f",
          "minus <n #2", "call f", "plus", "popvar f", "pushlocalatend f", "end"},
         "f"},
    };
    for (const SListingCase& c : cases) {
        SCOPED_TRACE(c.source);
        const Lines listing = ListOperations(c);
        EXPECT_EQ(listing, c.listing);
    }
}

// Where a member instruction takes the item that the one before it found, and where the run of
// such instructions stops: at anything that may change a variable, member or item, at another
// item, at a jump's landing, and after a set unless the container and the key are locals that
// no BYREF parameter rebinds.
TEST(ShapedCodeTest, MembersOfOneItemTakeTheItemFoundBefore) {
    const std::vector<SListingCase> cases = {
        {"p i",
         "p[i].x = p[i].x + p[i].dx\np[i].y = p[i].y + p[i].dy",
         {"pushmemberscalar x @p[i]", "pushmemberscalar dx @p[i]^", "plus", "assignmember x @p[i]^",
          "pushmemberscalar y @p[i]^", "pushmemberscalar dy @p[i]^", "plus", "assignmember y @p[i]^", "end"}},
        {"p",
         "q = p[1].x + p[1.0].y + p[\"1\"].z",
         {"pushmemberscalar x @p[#1]", "pushmemberscalar y @p[#1]^", "plus", "pushmemberscalar z @p[#\"1\"]", "plus",
          "popvar q", "end"}},
        {"i",
         "$p[i].x = $p[i].x + 1\n$p[i].y = 2",
         {"pushmemberscalar x @$p[i]", "plus #1", "assignmember x @$p[i]^", "assignmember y @$p[i] #2", "end"}},
        {"p $k",
         "p[$k].x = p[$k].x + 1\np[$k].y = 2",
         {"pushmemberscalar x @p[$k]", "plus #1", "assignmember x @p[$k]^", "assignmember y @p[$k] #2", "end"}},
        {"p i j",
         "q = p[i].x + p[j].x + p[i].y",
         {"pushmemberscalar x @p[i]", "pushmemberscalar x @p[j]", "plus", "pushmemberscalar y @p[i]", "plus",
          "popvar q", "end"}},
        {"p a i",
         "q = p[i].x + a[i] + p[i].y",
         {"pushmemberscalar x @p[i]", "pushitemscalar a <i", "plus", "pushmemberscalar y @p[i]", "plus", "popvar q",
          "end"}},
        {"p i",
         "p[i].x = 1\nq = 2\np[i].y = 3",
         {"assignmember x @p[i] #1", "popvar q #2", "assignmember y @p[i] #3", "end"}},
        {"p i",
         "WHILE p[i].x < 3\n  p[i].x = p[i].x + 1\nWEND",
         {"pushmemberscalar x @p[i]", "jumpunlesslt label2 #3 ->6", "pushmemberscalar x @p[i]^", "plus #1",
          "assignmember x @p[i]^", "goto label1 ->0", "end"}},
        {"p i",
         "IF p[i].x < 3 THEN\n  p[i].y = 0\nEND IF\np[i].z = 1",
         {"pushmemberscalar x @p[i]", "jumpunlesslt label2 #3 ->3", "assignmember y @p[i]^ #0",
          "assignmember z @p[i] #1", "end"}},
        {"p",
         "FUNCTION f(r BYREF, k)\n  r[k].x = r[k].x + 1\n  r[k].y = r[k].x * 2\nEND FUNCTION\nf(p, 1)",
         {"popvar k", "popref r", "pushmemberscalar x @r[k]", "plus #1", "assignmember x @r[k]^",
          "pushmemberscalar x @r[k]", "mul #2", "assignmember y @r[k]^", "pushlocalatend f", "end"},
         "f"},
        {"",
         "FUNCTION g(k BYREF)\n  p[k].x = p[k].x + 1\n  p[k].y = p[k].x * 2\nEND FUNCTION\ng(1)",
         {"popref k", "pushmemberscalar x @p[k]", "plus #1", "assignmember x @p[k]^", "pushmemberscalar x @p[k]",
          "mul #2", "assignmember y @p[k]^", "pushlocalatend g", "end"},
         "g"},
        {"p",
         "FUNCTION h(r, k)\n  r[k].x = r[k].x + 1\n  r[k].y = r[k].x * 2\nEND FUNCTION\nh(p, 1)",
         {"popvar k", "popvar r", "pushmemberscalar x @r[k]", "plus #1", "assignmember x @r[k]^",
          "pushmemberscalar x @r[k]^", "mul #2", "assignmember y @r[k]^", "pushlocalatend h", "end"},
         "h"},
    };
    for (const SListingCase& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(ListOperations(c), c.listing);
    }
}

// A target whose value names it under another spelling or key is made where it is written,
// before the value, so that it keeps its own spelling and key.
TEST(ShapedCodeTest, TargetsNamedOtherwiseInTheirValueStayFirst) {
    const std::vector<SListingCase> cases = {
        {"g", "g.X = g.x + 1", {"pushref g", "pushmemberref X", "pushmemberscalar x @g", "plus #1", "assign", "end"}},
        {"k1 k2",
         "a[k1] = a[k2] + 5",
         {"pushref a", "pushscalarof k1", "pusharrayitemref", "pushitemscalar a <k2", "plus #5", "assign", "end"}},
        {"x", "X = x + 1", {"pushref X", "plus <x #1", "assign", "end"}},
        // Spelt alike, the target is still made at the assign.
        {"k", "a[k] = a[k] + 5", {"pushscalarof k", "pushitemscalar a <k", "plus #5", "assignitem a", "end"}},
    };
    for (const SListingCase& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(ListOperations(c), c.listing);
    }
}

// Loaded plain, every instruction stays as written, labels included, and only the end is added.
TEST(ShapedCodeTest, PlainLoadKeepsEveryInstruction) {
    const SListingCase c{"", "y = 2\nIF y < 3 THEN\n  x = y + 1\nEND IF", {}};
    EXPECT_EQ(ListOperations(c, vm::Loading::Plain),
              (Lines{"pushref y", "push 2", "assign", "pushref y", "push 3", "lt", "if label2 ->12", "pushref x",
                     "pushref y", "push 1", "plus", "assign", "null", "null", "null", "end"}));
}

}  // namespace
