// Shaping a loaded function for running. The program's instructions keep their meaning, but
// the interpreter skips what does nothing and takes faster forms where nothing can tell: null
// instructions are left out where no debugger stops at them, a jump onto a goto goes where
// that goto goes, a comparison that an if tests jumps itself, a binary operation takes a
// constant or variable operand itself, a variable, member or item pushed only to be read is
// pushed as a copy of its scalar part instead of a handle that would share it, one pushed only
// to be assigned is assigned where it is, a member of an item takes the item that the member
// instruction before it found, and a function that ends pushing a local hands over the local
// itself. A function loaded plain keeps every instruction as written: the reference
// the shaped code is held to.
//
// The passes, in order, and what each needs from those before it:
//   FuseIncrements      push step, pushref x, plus, popvar x become addtovariable; on opcodes.
//   ChooseOperations    pushes read for their scalar or copied, targets left to their assign,
//                       comparisons that an if tests; on opcodes, skipping fused instructions.
//   AssignLocalsPastCalls  a local's pushref that starts an assignment whose value calls is
//                       left to its assign; on opcodes, after ChooseOperations took its own.
//   FoldItemContainers  an item instruction of those forms takes its container's variable.
//   FoldMemberOwners    a member instruction of those forms takes its owner: a variable, or an
//                       item of a variable at a key variable or constant; before ResolveLabels
//                       and FoldRightOperands, so that the value before an assign is as chosen.
//   ResolveLabels       every jump gets its label's position (before its operand is reused).
//   FoldRightOperands   a constant or a variable's scalar pushed right before a binary
//                       operation or assignment is taken by it, and a variable's scalar before
//                       that too as the left operand; popvar takes the variable it copies.
//   FoldItemKeys        an item instruction takes a key variable pushed right before it; after
//                       FoldRightOperands, which tells an item set to a constant.
//   DropNullsAndThreadJumps  null operations go (a function with debug lines keeps the null
//                       instructions, where a line may begin), jumps are renumbered and follow
//                       gotos, a last pushref of a local hands it over, the end is added, gotos
//                       onto the end or onto a jumping increment do what they land on.
//   ReuseItemOwners     a member instruction takes the item that the one before it found; on
//                       the final positions, so that it sees every jump's landing and what
//                       runs between.
//   CheckPrepared       the invariants below, in builds with assertions.
//
// What an instruction's fields hold, by operation (a field not named is unused; "slot" is the
// local's slot, or kGlobalSlot and the global found on first use):
//   null                    operand: nothing, the label's name dropped
//   debug_file, debug_line  operand: the file; line: the line number
//   push, pushdata          constant: the literal's value (operand: the literal; none for data)
//   pushref, popref, pushscalarof, pushforcopy, pushlocalatend
//                           operand and slot: the variable
//   pushmemberref, pushmemberscalar, pushmemberforcopy
//                           operand: the member's name; memberLayout, memberIndex: where the
//                           member was found last; pushmemberscalar, pushmemberforcopy: owner,
//                           the owner folded in (a pushref, or an item instruction with
//                           containerIsVariable and a foldedPush key or a constant one),
//                           ownerSource: which of those, or FoundItem when the item is
//                           the one that the member instruction before it found
//   pusharrayitemref        nothing
//   pushitemscalar, pushitemforcopy, assignitem
//                           containerIsVariable: operand and slot are the container's variable;
//                           foldedPush: the key's variable; assignitem: constant, the value
//                           when rightOperand is Constant
//   popvar                  operand and slot: the variable; foldedPush: the variable it copies,
//                           or constant, the value, when rightOperand is Constant
//   assign, assignmember    constant: the value when rightOperand is Constant; assignmember:
//                           operand, the member's name, the member found last and the owner
//                           folded in, as for pushmemberscalar
//   goto, if                operand: the label; target: its position
//   call                    operand: the function; callee, calleeVersion: the callee found last
//   plus ... and            rightOperand Constant: constant is B; Variable: operand and slot
//                           are B's variable; foldedPush: A's variable
//   jumpunlesseq ... gte    as the comparison, and target: where the if jumps (operand: the
//                           label's name unless it names B's variable)
//   addtovariable           operand and slot: x; foldedPush: the step's variable, or constant:
//                           the step; target: where the goto after it jumps, if one did
//   end                     nothing
#include "vm/LoadedFunction.h"
#include "vm/VmAssert.h"

#include <cstdint>
#include <vector>

namespace vm {

namespace {

// An expression's values are used within a few instructions; looking further would make
// loading a long run of pushes take time that grows with the square of its length.
constexpr std::size_t kLookAhead = 64;

// Operations that work a value out from the scalars of two operands, or jump on them: those that
// may take their operands folded in. From the rows' flags and stack counts.
bool IsBinaryOnScalars(Operation operation) {
    if (!Has(operation, lib::kReadsOnlyScalars)) return false;
    const auto number = static_cast<std::size_t>(operation);
    return number >= lib::kOpcodeCount || lib::kOpcodes[number].popped == 2;  // past the opcodes: a jumping comparison
}

// How the value that an instruction pushes is used by the instruction that takes it.
enum class Use { ReadForItsScalar, AssignTarget, AssignSource, ItemContainer, Other };

struct SConsumer {
    Use use = Use::Other;
    std::size_t at = 0;
    bool afterConcat = false;  // a concat runs between the push and the use
};

// How an instruction uses a value that it pops as the operand `fromTop` (0: the top, B).
Use UseOfOperand(Opcode opcode, int fromTop) {
    switch (opcode) {
        case Opcode::Concat:
            // The left operand is not a read only: a text of its own may grow there in place.
            return fromTop == 0 ? Use::ReadForItsScalar : Use::Other;
        case Opcode::PushArrayItemRef:
            return fromTop == 0 ? Use::ReadForItsScalar : Use::ItemContainer;  // the key, the container
        case Opcode::Assign:
            return fromTop == 0 ? Use::AssignSource : Use::AssignTarget;
        default:
            return lib::Has(opcode, lib::kReadsOnlyScalars) ? Use::ReadForItsScalar : Use::Other;
    }
}

// The use of the value pushed at `at`, when the instructions between cannot change what it
// names or holds: they only work out values; none jumps, calls, assigns or is a jump's target
// (a label's null instruction). The stack between is counted by the opcode table. Any other
// case is Use::Other.
SConsumer FindConsumer(const std::vector<SInstruction>& code, std::size_t at) {
    SConsumer consumer;
    int above = 0;  // values pushed since that are still on the stack
    for (std::size_t next = at + 1; next < code.size() && next <= at + kLookAhead; ++next) {
        const Opcode opcode = code[next].opcode;
        const lib::SOpcodeInfo& effect = lib::Info(opcode);
        consumer.at = next;
        if (effect.popped > above) {
            consumer.use = UseOfOperand(opcode, above);
            return consumer;
        }
        if (!lib::Has(opcode, lib::kWorksOutValues)) return consumer;
        consumer.afterConcat = consumer.afterConcat || opcode == Opcode::Concat;
        above += effect.pushed - effect.popped;
        VM_ASSERT(above >= 0);
    }
    consumer.use = Use::Other;
    return consumer;
}

// A goto becomes a copy of the instruction it lands on, as far as running it goes: what it
// does, on which variable (and the variable it reads besides), with which constant, and where
// it jumps after.
void DoWhatItLandsOn(SInstruction& jump, const SInstruction& landing) {
    jump.operation = landing.operation;
    jump.operand = landing.operand;
    jump.slot = landing.slot;
    jump.constant = CValue::WithScalarOf(landing.constant);
    jump.target = landing.target;
    if (landing.foldedPush) {
        jump.foldedPush = std::make_unique<SInstruction>();
        jump.foldedPush->operand = landing.foldedPush->operand;
        jump.foldedPush->slot = landing.foldedPush->slot;
    }
}

// Whether two instructions name one variable: the same local slot, or globals whose names
// match without regard to case.
bool SameVariable(const SInstruction& a, const SInstruction& b) {
    if (a.slot != b.slot) return false;
    const lib::iccmp before;
    return a.slot != SInstruction::kGlobalSlot || !(before(a.operand, b.operand) || before(b.operand, a.operand));
}

bool IsJumpUnless(Operation operation) {
    return operation >= Operation::JumpUnlessEq && operation <= Operation::JumpUnlessGte;
}

bool IsJump(Operation operation) {
    return operation == Operation::Goto || operation == Operation::If || IsJumpUnless(operation);
}

// Whether two folded item owners name one item: the same container variable, and the same key
// variable or constant keys with one key string.
bool SameItem(const SInstruction& a, const SInstruction& b) {
    if (!SameVariable(a, b)) return false;
    if (a.foldedPush || b.foldedPush) return a.foldedPush && b.foldedPush && SameVariable(*a.foldedPush, *b.foldedPush);
    return a.constant.GetKeyString() == b.constant.GetKeyString();
}

// Whether two pushes give one key: one literal, or one variable spelt alike.
bool SameKeyPush(const SInstruction& a, const SInstruction& b) {
    return a.opcode == b.opcode && (a.opcode == Opcode::Push || a.opcode == Opcode::PushRef) && a.operand == b.operand;
}

// Whether the instructions in [from, to), run before the push at `deferred` rather than after
// it, could make what that push makes under another spelling or key: a variable or member named
// alike in another letter case, or an item whose key need not be the push's own (1 and
// 1.00000000001 name one item). As written the push comes first, and what it makes keeps its
// spelling and key, which deep equality and the debugger's list of variables show.
bool MakesItOtherwise(const std::vector<SInstruction>& code, std::size_t deferred, std::size_t from, std::size_t to) {
    const SInstruction& push = code[deferred];
    const lib::iccmp before;
    for (std::size_t at = from; at < to; ++at) {
        const SInstruction& other = code[at];
        if (other.opcode != push.opcode) continue;
        if (push.opcode == Opcode::PushArrayItemRef) {
            if (deferred == 0 || !SameKeyPush(code[deferred - 1], code[at - 1])) return true;
            continue;
        }
        if (other.operand == push.operand) continue;
        const bool alike = !before(push.operand, other.operand) && !before(other.operand, push.operand);
        if ((push.opcode == Opcode::PushRef && SameVariable(push, other)) ||
            (push.opcode == Opcode::PushMemberRef && alike))
            return true;
    }
    return false;
}

}  // namespace

void CFunction::PrepareToRun(Loading loading, const StackEffects& callees) {
    empty = DoesNothing();
    if (loading == Loading::Plain) {
        ResolveLabels();
        code.emplace_back().operation = Operation::End;
    } else {
        FuseIncrements();
        ChooseOperations();
        AssignLocalsPastCalls(callees);
        FoldItemContainers();
        FoldMemberOwners();
        ResolveLabels();
        FoldRightOperands();
        FoldItemKeys();
        DropNullsAndThreadJumps();
        ReuseItemOwners();
    }
    CheckPrepared(loading);
}

// The step of a FOR loop, x = step + x, is written push step (or pushref of the step's
// variable), pushref x, plus, popvar x: the four become one instruction where the last stood,
// so that a jump to the first runs it.
void CFunction::FuseIncrements() {
    for (std::size_t at = 0; at + 3 < code.size(); ++at) {
        SInstruction& step = code[at];
        SInstruction& read = code[at + 1];
        SInstruction& store = code[at + 3];
        if ((step.opcode != Opcode::Push && step.opcode != Opcode::PushRef) || read.opcode != Opcode::PushRef ||
            code[at + 2].opcode != Opcode::Plus || store.opcode != Opcode::PopVar || !SameVariable(read, store))
            continue;
        store.operation = Operation::AddToVariable;
        if (step.opcode == Opcode::Push)
            store.constant = std::move(step.constant);
        else
            store.foldedPush = std::make_unique<SInstruction>(std::move(step));
        step.operation = read.operation = code[at + 2].operation = Operation::Null;
        at += 3;
    }
}

// A variable, member or item read only for its scalar is pushed as a copy of it; one that
// an assign right after copies is pushed so when it has no storage, hence no members or items
// (a value with a storage is pushed as a handle: see below). One that an assign sets is found
// by the assign itself (a popvar for a variable; for a member or item, the owner and key wait
// on the stack): it is created at the assign rather than before the value is worked out, unless
// the value may make it under another spelling or key (MakesItOtherwise). The
// value is worked out from scalars and from members and items read, which cannot tell, but
// the value an assign copies whole can be the target's own owner (x.m = x, directly or
// through another name of its storage), which as written has the new member or item when it
// is copied: so a value with a storage is copied from its handle at the assign, after the
// target is made, and FoldItemContainers keeps the container's push when the value is the
// container's own variable. A concat between keeps the handle: a text may grow in place only
// for an assign's own target, and a concat ending the run with a text too long must come
// before an item too many.
void CFunction::ChooseOperations() {
    for (std::size_t at = 0; at < code.size(); ++at) {
        SInstruction& instruction = code[at];
        const Opcode opcode = instruction.opcode;
        if (instruction.operation != static_cast<Operation>(opcode)) continue;  // taken into an increment
        if (opcode == Opcode::PushRef || opcode == Opcode::PushMemberRef || opcode == Opcode::PushArrayItemRef) {
            const SConsumer consumer = FindConsumer(code, at);
            const bool member = opcode == Opcode::PushMemberRef;
            if (consumer.use == Use::ReadForItsScalar) {
                instruction.operation = opcode == Opcode::PushRef ? Operation::PushScalarOf
                                        : member                  ? Operation::PushMemberScalar
                                                                  : Operation::PushItemScalar;
            } else if (consumer.use == Use::AssignSource) {
                instruction.operation = opcode == Opcode::PushRef ? Operation::PushForCopy
                                        : member                  ? Operation::PushMemberForCopy
                                                                  : Operation::PushItemForCopy;
            } else if (consumer.use == Use::AssignTarget && !consumer.afterConcat &&
                       !MakesItOtherwise(code, at, at + 1, consumer.at)) {
                SInstruction& assign = code[consumer.at];
                VM_ASSERT(assign.opcode == Opcode::Assign && assign.operation == Operation::Assign);
                instruction.operation = Operation::Null;
                assign.operation = opcode == Opcode::PushRef ? Operation::PopVar
                                   : member                  ? Operation::AssignMember
                                                             : Operation::AssignItem;
                assign.operand = instruction.operand;  // the variable's or member's name
                assign.slot = instruction.slot;
            }
        }
        const Operation jump = JumpUnless(opcode);
        if (jump != Operation::Null && at + 1 < code.size() && code[at + 1].opcode == Opcode::If) {
            instruction.operation = jump;
            instruction.operand = code[at + 1].operand;  // the if's label
            code[at + 1].operation = Operation::Null;    // done by the comparison now
        }
    }
}

// An assignment to a local whose value calls a function (f = f(n - 1) + f(n - 2), a recursive
// function's result) works its value out with the local's handle waiting below, which gives the
// local a storage at every execution. The assign finds the local itself instead (a popvar) when
// the pushref starts a statement and the instructions up to the assign only push, compute from
// scalars or call, with the stack counted: no instruction between takes the handle (a call
// takes only values pushed after it, by the effect found for its callee) and the assign takes
// it with the one value worked out above it. Then the assign sets that local. Nothing between
// can rebind a local of this execution, and a callee reaches it only through a handle given to
// it, which makes the storage all the same. A function with debug lines keeps the pushref,
// since a debugger stopping in a callee shows the local made by it.
void CFunction::AssignLocalsPastCalls(const StackEffects& callees) {
    if (hasDebugInfo) return;
    for (std::size_t at = 0; at < code.size(); ++at) {
        SInstruction& push = code[at];
        if (push.operation != Operation::PushRef || push.slot == SInstruction::kGlobalSlot) continue;
        const Opcode before = at == 0 ? Opcode::Null : code[at - 1].opcode;
        const bool startsStatement = before == Opcode::Null || before == Opcode::Goto || before == Opcode::If ||
                                     before == Opcode::Assign || before == Opcode::Pop || before == Opcode::PopVar ||
                                     before == Opcode::PopRef;
        if (!startsStatement) continue;
        bool calls = false;
        int above = 0;  // values on the stack above the handle
        std::size_t next = at + 1;
        for (; next < code.size() && next <= at + kLookAhead; ++next) {
            const Opcode opcode = code[next].opcode;
            // A call, a push, or a value worked out from scalars.
            const bool onlyValues =
                opcode == Opcode::Call || (lib::Has(opcode, lib::kWorksOutValues) &&
                                           (lib::Has(opcode, lib::kReadsOnlyScalars) || lib::Info(opcode).popped == 0));
            if (!onlyValues) break;
            SStackEffect effect{lib::Info(opcode).popped, lib::Info(opcode).pushed};
            if (opcode == Opcode::Call) {
                const auto callee = callees.find(code[next].operand);
                if (callee == callees.end()) break;
                effect = callee->second;
                calls = true;
            }
            if (effect.taken > above) break;
            above += effect.left - effect.taken;
        }
        if (!calls || above != 1 || next >= code.size() || code[next].operation != Operation::Assign ||
            MakesItOtherwise(code, at, at + 1, next))
            continue;
        SInstruction& assign = code[next];
        assign.operation = Operation::PopVar;
        assign.operand = push.operand;
        assign.slot = push.slot;
        push.operation = Operation::Null;
    }
}

// An item instruction that reads or sets its item in its own step (see ChooseOperations) takes
// a container that a variable's pushref gave it straight from the variable, when nothing
// between the two can rebind the variable: the pushref then does nothing. An item set to the
// container's own variable (z[1] = z) keeps the push, which gives the variable the storage by
// which the copy sees the item made.
void CFunction::FoldItemContainers() {
    for (std::size_t at = 0; at < code.size(); ++at) {
        SInstruction& push = code[at];
        if (push.operation != Operation::PushRef) continue;
        const SConsumer consumer = FindConsumer(code, at);
        if (consumer.use != Use::ItemContainer) continue;
        std::size_t itemAt = consumer.at;
        if (code[itemAt].operation == Operation::Null) {
            itemAt = FindConsumer(code, consumer.at).at;
            VM_ASSERT(code[itemAt].operation == Operation::AssignItem);
            const SInstruction& value = code[itemAt - 1];
            if (value.operation == Operation::PushForCopy && SameVariable(value, push)) continue;
        }
        SInstruction* item = &code[itemAt];
        if ((item->operation != Operation::PushItemScalar && item->operation != Operation::PushItemForCopy &&
             item->operation != Operation::AssignItem) ||
            MakesItOtherwise(code, at, at + 1, itemAt))
            continue;
        item->containerIsVariable = true;
        item->operand = push.operand;
        item->slot = push.slot;
        push.operation = Operation::Null;
    }
}

// A member instruction that reads or sets its member in its own step takes its owner straight
// from where the pushes right before it would find it: a variable (pushref), or an item of a
// variable at a variable's scalar or a constant (pushref, its key's push, pusharrayitemref).
// The pushes then do nothing. As written, the owner's push gives the owner a storage before
// the value of an assign is worked out, which a value copied whole can tell (x.m = x sees the
// new member), so an assign's owner is taken straight only when its value comes from scalars.
void CFunction::FoldMemberOwners() {
    for (std::size_t at = 1; at < code.size(); ++at) {
        if (code[at].opcode != Opcode::PushMemberRef) continue;
        SInstruction* member = &code[at];
        std::size_t valueEnd = at + 1;               // the value worked out between the owner's pushes and the member
        if (member->operation == Operation::Null) {  // set by its assign
            valueEnd = FindConsumer(code, at).at;
            const Operation value = code[valueEnd - 1].operation;
            if (value == Operation::PushForCopy || value == Operation::PushMemberForCopy ||
                value == Operation::PushItemForCopy)
                continue;
            member = &code[valueEnd];
        }
        if (member->operation != Operation::PushMemberScalar && member->operation != Operation::PushMemberForCopy &&
            member->operation != Operation::AssignMember)
            continue;
        SInstruction& push = code[at - 1];
        if (MakesItOtherwise(code, at - 1, at + 1, valueEnd)) continue;
        if (push.operation == Operation::PushRef) {
            member->owner = std::make_unique<SInstruction>(std::move(push));
            member->ownerSource = OwnerSource::Variable;
            push.operation = Operation::Null;
            continue;
        }
        if (at < 3 || push.operation != Operation::PushArrayItemRef || code[at - 3].operation != Operation::PushRef)
            continue;
        SInstruction& key = code[at - 2];
        SInstruction& container = code[at - 3];
        if ((key.operation != Operation::PushScalarOf && key.operation != Operation::Push) ||
            MakesItOtherwise(code, at - 3, at + 1, valueEnd))
            continue;
        auto item = std::make_unique<SInstruction>(std::move(push));
        item->containerIsVariable = true;
        item->operand = container.operand;
        item->slot = container.slot;
        if (key.operation == Operation::Push) {
            item->rightOperand = RightOperand::Constant;
            item->constant = std::move(key.constant);
        } else {
            item->foldedPush = std::make_unique<SInstruction>(std::move(key));
        }
        member->owner = std::move(item);
        member->ownerSource = OwnerSource::ItemOfVariable;
        container.operation = key.operation = push.operation = Operation::Null;
    }
}

void CFunction::ResolveLabels() {
    for (SInstruction& instruction : code) {
        if (!IsJump(instruction.operation)) continue;
        auto label = labels.find(instruction.operand);
        instruction.target = label == labels.end() ? SInstruction::kNoTarget : label->second;
    }
    labels.clear();
}

// A binary operation takes its right operand straight from the push before it when that
// pushes a constant or a variable's scalar, and an assignment takes a constant so; a binary
// operation then takes a variable's scalar pushed right before as its left operand too. An
// assignment of one variable to another (x = y) takes y itself.
// Nothing can jump between them: a label there would be a null instruction. A jump to a push
// lands on the operation, which now does all.
void CFunction::FoldRightOperands() {
    for (std::size_t at = 1; at < code.size(); ++at) {
        SInstruction& operation = code[at];
        SInstruction& push = code[at - 1];
        const bool binary = IsBinaryOnScalars(static_cast<Operation>(operation.opcode));
        const bool assignment = operation.operation == Operation::Assign || operation.operation == Operation::PopVar ||
                                operation.operation == Operation::AssignMember ||
                                operation.operation == Operation::AssignItem;
        if (operation.operation == Operation::PopVar && push.operation == Operation::PushForCopy) {
            operation.foldedPush = std::make_unique<SInstruction>(std::move(push));
            push.operation = Operation::Null;
            continue;
        }
        if (!binary && !(assignment && push.operation == Operation::Push)) continue;
        if (push.operation == Operation::Push) {
            operation.rightOperand = RightOperand::Constant;
            operation.constant = std::move(push.constant);
        } else if (push.operation == Operation::PushScalarOf) {
            operation.rightOperand = RightOperand::Variable;
            operation.operand = push.operand;  // the variable's name; a jump's label is resolved
            operation.slot = push.slot;
        } else {
            continue;
        }
        push.operation = Operation::Null;
        if (binary && at >= 2 && code[at - 2].operation == Operation::PushScalarOf) {
            operation.foldedPush = std::make_unique<SInstruction>(std::move(code[at - 2]));
            code[at - 2].operation = Operation::Null;
        }
    }
}

// An item instruction takes a key that a variable's scalar gives straight from the variable
// when nothing runs between the key's push and the instruction: an item read right after the
// push, or an item set to a constant (the value's push folded into the assign).
void CFunction::FoldItemKeys() {
    for (std::size_t at = 1; at < code.size(); ++at) {
        if (code[at].opcode != Opcode::PushArrayItemRef || code[at - 1].operation != Operation::PushScalarOf) continue;
        SInstruction* item = &code[at];
        if (item->operation == Operation::Null && at + 2 < code.size() &&
            code[at + 2].operation == Operation::AssignItem && code[at + 2].rightOperand == RightOperand::Constant)
            item = &code[at + 2];
        if (item->operation != Operation::PushItemScalar && item->operation != Operation::PushItemForCopy &&
            item->operation != Operation::AssignItem)
            continue;
        item->foldedPush = std::make_unique<SInstruction>(std::move(code[at - 1]));
        code[at - 1].operation = Operation::Null;
    }
}

void CFunction::DropNullsAndThreadJumps() {
    // Where each instruction's place is once the null ones are gone: its own, or that of the
    // next instruction kept. A function with debug lines keeps its nulls, since the debugger
    // stops at the first instruction of a line, which may be one (an END IF, a label's).
    std::vector<std::size_t> kept(code.size() + 1);
    std::vector<SInstruction> running;
    running.reserve(code.size());
    for (std::size_t at = 0; at < code.size(); ++at) {
        kept[at] = running.size();
        const bool doesNothing = code[at].operation == Operation::Null;
        if (!doesNothing || (hasDebugInfo && code[at].opcode == Opcode::Null)) running.push_back(std::move(code[at]));
    }
    kept[code.size()] = running.size();
    for (SInstruction& instruction : running)
        if (IsJump(instruction.operation) && instruction.target != SInstruction::kNoTarget)
            instruction.target = kept[instruction.target];
    code = std::move(running);
    ThreadJumps();
    if (!code.empty() && code.back().operation == Operation::PushRef && code.back().slot != SInstruction::kGlobalSlot)
        code.back().operation = Operation::PushLocalAtEnd;
    code.emplace_back().operation = Operation::End;
    EndWhereGotosEnd();
    JumpFromIncrements();
}

// A jump onto a goto goes on to that goto's target; a goto without target ends the chain, and
// so does a chain that turns in a circle. Each goto's landing is worked out once, so a long
// chain is walked once rather than once per jump into it.
void CFunction::ThreadJumps() {
    constexpr std::size_t kUnknown = SIZE_MAX - 1;
    constexpr std::size_t kOnTheWay = SIZE_MAX - 2;
    std::vector<std::size_t> landing(code.size(), kUnknown);
    std::vector<std::size_t> passed;
    for (SInstruction& instruction : code) {
        if (!IsJump(instruction.operation)) continue;
        std::size_t at = instruction.target;
        passed.clear();
        while (at < code.size() && code[at].operation == Operation::Goto &&
               code[at].target != SInstruction::kNoTarget && landing[at] != kOnTheWay) {
            if (landing[at] != kUnknown) {
                at = landing[at];
                break;
            }
            landing[at] = kOnTheWay;
            passed.push_back(at);
            at = code[at].target;
        }
        for (std::size_t passedGoto : passed) landing[passedGoto] = at;
        instruction.target = at;
    }
}

// A goto that lands on the function's end (its last instruction when that pushes a local and
// ends, else the end after the last) does what it lands on itself.
void CFunction::EndWhereGotosEnd() {
    const std::size_t end = code.size() - 1;
    const std::size_t last = end > 0 && code[end - 1].operation == Operation::PushLocalAtEnd ? end - 1 : end;
    for (std::size_t at = 0; at < last; ++at) {
        SInstruction& instruction = code[at];
        if (instruction.operation != Operation::Goto || instruction.target < last || instruction.target > end) continue;
        DoWhatItLandsOn(instruction, code[instruction.target]);
    }
}

// An increment that a goto follows (the step of a FOR loop, then back to its test) jumps
// itself, and a goto onto such an increment (the end of the loop's body) becomes a copy of it.
void CFunction::JumpFromIncrements() {
    for (std::size_t at = 0; at + 1 < code.size(); ++at) {
        SInstruction& increment = code[at];
        const SInstruction& next = code[at + 1];
        if (increment.operation == Operation::AddToVariable && next.operation == Operation::Goto)
            increment.target = next.target;
    }
    for (SInstruction& jump : code) {
        if (jump.operation != Operation::Goto || jump.target >= code.size()) continue;
        const SInstruction& increment = code[jump.target];
        if (increment.operation != Operation::AddToVariable || increment.target == SInstruction::kNoTarget) continue;
        DoWhatItLandsOn(jump, increment);
    }
}

// A member instruction whose owner is an item of a variable at a key (see FoldMemberOwners)
// takes the item that the member instruction before it found, instead of looking it up again,
// when both name one item, what runs between changes no variable, member or item, and no jump
// lands between them or on the second: the second then runs only right after the first, with
// the container, the key and the container's items as the first left them. A set of a member
// of that item may come between when the container and the key are locals that no popref
// rebinds: only such a rebound local (a BYREF parameter) can share its storage with a member,
// so the set then changes neither. Nothing between adds an item, which alone could move one.
void CFunction::ReuseItemOwners() {
    std::vector<bool> landing(code.size(), false);
    std::vector<bool> rebound(localSlots.size(), false);
    for (const SInstruction& instruction : code) {
        if (instruction.target < code.size()) landing[instruction.target] = true;
        if (instruction.operation == Operation::PopRef && instruction.slot != SInstruction::kGlobalSlot)
            rebound[instruction.slot] = true;
    }
    const auto staysPut = [&rebound](const SInstruction& variable) {
        return variable.slot != SInstruction::kGlobalSlot && !rebound[variable.slot];
    };
    const SInstruction* found = nullptr;  // the owner of the item found last, while it holds
    for (std::size_t at = 0; at < code.size(); ++at) {
        SInstruction& instruction = code[at];
        if (landing[at]) found = nullptr;
        if (instruction.ownerSource != OwnerSource::ItemOfVariable) {
            if (!Has(instruction.operation, lib::kLeavesVariablesAlone)) found = nullptr;
            continue;
        }
        const SInstruction& owner = *instruction.owner;
        if (found && SameItem(*found, owner)) instruction.ownerSource = OwnerSource::FoundItem;
        found = &owner;
        const bool setKeepsItNamed = staysPut(owner) && (!owner.foldedPush || staysPut(*owner.foldedPush));
        if (instruction.operation == Operation::AssignMember && !setKeepsItNamed) found = nullptr;
    }
}

// The invariants of the instructions as the interpreter takes them: the code ends with an end;
// a plain load changed no operation; a jump lands inside the code or has no label; each field
// is used only by the operations that read it (the table at the top); every variable has its
// slot; a shaped function keeps only the null instructions that a debugger may stop at.
void CFunction::CheckPrepared([[maybe_unused]] Loading loading) const {
#ifndef NDEBUG
    VM_ASSERT(!code.empty() && code.back().operation == Operation::End);
    for (std::size_t at = 0; at + 1 < code.size(); ++at) {
        const SInstruction& instruction = code[at];
        const Operation operation = instruction.operation;
        const bool binary = IsBinaryOnScalars(operation);
        const bool item = operation == Operation::PushItemScalar || operation == Operation::PushItemForCopy ||
                          operation == Operation::AssignItem;
        const bool assignment = operation == Operation::PopVar || operation == Operation::Assign ||
                                operation == Operation::AssignMember || operation == Operation::AssignItem;
        VM_ASSERT(loading == Loading::Shaped || operation == static_cast<Operation>(instruction.opcode));
        VM_ASSERT(operation != Operation::Null || instruction.opcode == Opcode::Null);
        VM_ASSERT(operation != Operation::Null || loading == Loading::Plain || hasDebugInfo);
        VM_ASSERT(instruction.target == SInstruction::kNoTarget || instruction.target < code.size());
        VM_ASSERT(instruction.target == SInstruction::kNoTarget || IsJump(operation) ||
                  operation == Operation::AddToVariable || operation == Operation::End ||
                  operation == Operation::PushLocalAtEnd);
        VM_ASSERT(!instruction.foldedPush || binary || item || operation == Operation::PopVar ||
                  operation == Operation::AddToVariable);
        VM_ASSERT(instruction.rightOperand == RightOperand::Stack || binary || assignment);
        VM_ASSERT(instruction.rightOperand != RightOperand::Variable || binary);
        VM_ASSERT(!instruction.containerIsVariable || item);
        VM_ASSERT(!instruction.owner || operation == Operation::PushMemberScalar ||
                  operation == Operation::PushMemberForCopy || operation == Operation::AssignMember);
        VM_ASSERT((instruction.ownerSource == OwnerSource::Stack) == !instruction.owner);
        VM_ASSERT(instruction.ownerSource != OwnerSource::Variable || !instruction.owner->containerIsVariable);
        VM_ASSERT(instruction.ownerSource < OwnerSource::ItemOfVariable || instruction.owner->containerIsVariable);
        VM_ASSERT(!instruction.foldedPush || instruction.foldedPush->slot == SInstruction::kGlobalSlot ||
                  instruction.foldedPush->slot < localSlots.size());
        VM_ASSERT(instruction.slot == SInstruction::kGlobalSlot || instruction.slot < localSlots.size());
    }
#endif
}

}  // namespace vm
