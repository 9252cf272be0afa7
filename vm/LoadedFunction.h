// A function of the loaded program: its instructions in program order and its labels.
// The loader builds it; Execute is the interpreter. Used only inside the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/Opcode.h"
#include "lib/Text.h"
#include "vm/Function.h"
#include "vm/StackEffects.h"
#include "vm/Value.h"
#include "vm/VirtualMachine.h"

namespace vm {

using lib::Opcode;

// The faster forms of instructions that the loader gives them where the instructions around
// them allow, one row each: its name in code, its name in a listing of a function's operations,
// its flags (as an opcode's row has them) and, for the jumping form of a comparison, that
// comparison's opcode (Null for the others).
#define BRAMBLY_SHAPED_OPERATIONS(X)                                                                      \
    /* A pushref whose handle is only ever read for its scalar part: pushes a copy of that. */            \
    X(PushScalarOf, "pushscalarof", lib::kLeavesVariablesAlone, Null)                                     \
    /* A pushmemberref or pusharrayitemref read only for its scalar part: pushes a copy of that. */       \
    X(PushMemberScalar, "pushmemberscalar", 0, Null)                                                      \
    X(PushItemScalar, "pushitemscalar", 0, Null)                                                          \
    /* A pushref, pushmemberref or pusharrayitemref whose value the assign right after copies:      */    \
    /* pushes a copy of the scalar part when the value has no storage, else a handle.                */   \
    X(PushForCopy, "pushforcopy", 0, Null)                                                                \
    X(PushMemberForCopy, "pushmemberforcopy", 0, Null)                                                    \
    X(PushItemForCopy, "pushitemforcopy", 0, Null)                                                        \
    /* An assign to a member or item that the pushmemberref or pusharrayitemref before left to it: */     \
    /* pops the value, then the key of an item (unless folded in) and the owner, and assigns.       */    \
    X(AssignMember, "assignmember", 0, Null)                                                              \
    X(AssignItem, "assignitem", 0, Null)                                                                  \
    /* push step (or pushref of a variable step), pushref x, plus, popvar x in one: x = step + x;   */    \
    /* then jumps where the goto after it went, if one did.                                          */   \
    X(AddToVariable, "addtovariable", 0, Null)                                                            \
    /* A pushref of a local as the function's last instruction: the local ends with the execution   */    \
    /* right after, so its handle moves to the stack rather than being shared, and the execution ends. */ \
    X(PushLocalAtEnd, "pushlocalatend", 0, Null)                                                          \
    /* A comparison that an if follows: jumps when the comparison does not hold. */                       \
    X(JumpUnlessEq, "jumpunlesseq", lib::kReadsOnlyScalars | lib::kLeavesVariablesAlone, Eq)              \
    X(JumpUnlessNe, "jumpunlessne", lib::kReadsOnlyScalars | lib::kLeavesVariablesAlone, Ne)              \
    X(JumpUnlessLt, "jumpunlesslt", lib::kReadsOnlyScalars | lib::kLeavesVariablesAlone, Lt)              \
    X(JumpUnlessGt, "jumpunlessgt", lib::kReadsOnlyScalars | lib::kLeavesVariablesAlone, Gt)              \
    X(JumpUnlessLte, "jumpunlesslte", lib::kReadsOnlyScalars | lib::kLeavesVariablesAlone, Lte)           \
    X(JumpUnlessGte, "jumpunlessgte", lib::kReadsOnlyScalars | lib::kLeavesVariablesAlone, Gte)           \
    /* After the last instruction, so that running off the end needs no test of its own. */               \
    X(End, "end", 0, Null)

// What the interpreter runs for an instruction: its opcode, numbered as lib::Opcode numbers
// them, or a faster form above.
enum class Operation : std::uint8_t {
#define BRAMBLY_OPERATION(name, ...) name,
    BRAMBLY_OPCODES(BRAMBLY_OPERATION) BRAMBLY_SHAPED_OPERATIONS(BRAMBLY_OPERATION)
#undef BRAMBLY_OPERATION
};
static_assert(static_cast<int>(Operation::Not) == static_cast<int>(Opcode::Not));

// The flags of each operation's row, by operation number.
inline constexpr unsigned kOperationFlags[] = {
#define BRAMBLY_OPCODE_FLAGS(name, mnemonic, popped, pushed, operand, flags) flags,
#define BRAMBLY_SHAPED_FLAGS(name, text, flags, comparison) flags,
    BRAMBLY_OPCODES(BRAMBLY_OPCODE_FLAGS) BRAMBLY_SHAPED_OPERATIONS(BRAMBLY_SHAPED_FLAGS)
#undef BRAMBLY_SHAPED_FLAGS
#undef BRAMBLY_OPCODE_FLAGS
};

// Whether the operation's row has all the flags given.
constexpr bool Has(Operation operation, unsigned flags) {
    return (kOperationFlags[static_cast<std::size_t>(operation)] & flags) == flags;
}

// The jumping form of a comparison, from the rows above; Null for other opcodes.
constexpr Operation JumpUnless(Opcode comparison) {
    if (comparison == Opcode::Null) return Operation::Null;
#define BRAMBLY_JUMP_FORM(name, text, flags, jumpsOn) \
    if (comparison == Opcode::jumpsOn) return Operation::name;
    BRAMBLY_SHAPED_OPERATIONS(BRAMBLY_JUMP_FORM)
#undef BRAMBLY_JUMP_FORM
    return Operation::Null;
}

// The operation's name in a listing: an opcode's mnemonic, or the faster form's name above.
std::string_view OperationName(Operation operation);

// Where a member instruction takes its owner: from the stack, or from the owner that the loader
// folded into it (a variable, or an item of a variable at a key), or, for such an item, as the
// member instruction before it found it, when nothing since could have changed which item the
// key names.
enum class OwnerSource : std::uint8_t { Stack, Variable, ItemOfVariable, FoundItem };

// Where a binary operation takes its right operand: from the stack, or from the push before
// it that the loader folded into it (its constant, or the variable it read for its scalar).
enum class RightOperand : std::uint8_t { Stack, Constant, Variable };

struct SInstruction {
    Opcode opcode = Opcode::Null;
    Operation operation = Operation::Null;
    RightOperand rightOperand = RightOperand::Stack;
    // An item instruction whose container is the variable it names (slot, operand) rather
    // than a value on the stack.
    bool containerIsVariable = false;
    OwnerSource ownerSource = OwnerSource::Stack;  // of a member instruction
    std::string operand;  // as written, trimmed; empty for a pushdata, which keeps its bytes only
    // The pushref of a variable that the instruction reads itself, so that the push runs no
    // more by itself: the left operand of a binary operation whose right one is folded in too,
    // the step of an increment, the key of an item instruction, what a popvar copies.
    std::unique_ptr<SInstruction> foldedPush;
    // The owner of a member instruction, when the loader folded the pushes that found it into
    // the instruction: a variable's pushref, or an item instruction whose container is a
    // variable and whose key is a variable's scalar (folded in) or a constant.
    std::unique_ptr<SInstruction> owner;
    // What the loader works out once so that execution need not: the literal of a push,
    // the bytes of a pushdata, the line of a debug_line, the position of a jump's label.
    CValue constant{false};
    std::int64_t line = 0;
    std::size_t target = kNoTarget;
    // The callee a call found last, valid while the function table keeps its version.
    IFunction* callee = nullptr;
    std::uint64_t calleeVersion = 0;
    // The variable of a pushref, popvar or popref. A global is found once and kept (map
    // entries stay put and are never removed); a local has the slot number that every
    // instruction of the function naming it shares, and each execution finds it once.
    CValue* global = nullptr;
    std::size_t slot = kGlobalSlot;
    // Where a member instruction found its member last: the layout of the member map (its id)
    // and the member's position there.
    std::uint64_t memberLayout = 0;
    std::size_t memberIndex = 0;

    static constexpr std::size_t kNoTarget = SIZE_MAX;
    static constexpr std::size_t kGlobalSlot = SIZE_MAX;
};

class CFunction : public IFunction {
public:
    explicit CFunction(std::string name) : name(std::move(name)) {}

    std::string GetName() const override { return name; }
    bool Execute(CVirtualMachine* machine, ValueStack* stack, CallFrameStack* frames) override;
    bool IsInternal() const override { return false; }
    bool IsEmpty() const override { return empty; }

    bool HasDebugInfo() const { return hasDebugInfo; }
    // The instructions as the loader left them, ending with an end.
    const std::vector<SInstruction>& Instructions() const { return code; }

    // Appends an instruction, working out what it needs once.
    void AddInstruction(Opcode opcode, std::string operand);
    // Appends a null instruction and maps the name to it; a later definition wins.
    void AddLabel(const std::string& label);
    // Prepares the instructions for running, once the function's labels are complete: gives
    // each jump the position of its label and ends the code. Shaped, it also leaves out the
    // null instructions, follows chains of gotos and picks the faster forms of Operation where
    // they behave the same; a shaping that counts the stack across a call takes the callee's
    // effect from `callees`.
    void PrepareToRun(Loading loading, const StackEffects& callees);
    // What running the instructions as loaded does to the caller's stack, when every path
    // agrees and every call is in `callees`; labels are still by name then.
    std::optional<SStackEffect> CountStack(const StackEffects& callees) const;

private:
    // The passes of PrepareToRun, in the order they run (vm/PrepareToRun.cpp says what each
    // needs from those before it).
    void FuseIncrements();
    void ChooseOperations();
    void AssignLocalsPastCalls(const StackEffects& callees);
    void FoldItemContainers();
    void FoldMemberOwners();
    void ResolveLabels();
    void FoldRightOperands();
    void FoldItemKeys();
    void DropNullsAndThreadJumps();
    void ThreadJumps();
    void EndWhereGotosEnd();
    void JumpFromIncrements();
    void ReuseItemOwners();
    void CheckPrepared(Loading loading) const;
    static bool Fail(CVirtualMachine& machine, CallFrameStack* frames, const std::string& message);
    // True when the instructions as loaded have no effect.
    bool DoesNothing() const;

    std::string name;
    std::vector<SInstruction> code;  // positions are indices, so appending keeps them valid
    std::map<std::string, std::size_t> labels;
    std::map<std::string, std::size_t, lib::iccmp> localSlots;  // local variable names
    bool hasDebugInfo = false;
    // Worked out before the instructions are shaped, which may merge one that does something
    // into one that alone would not.
    bool empty = true;
};

}  // namespace vm
