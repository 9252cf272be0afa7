// The interpreter: runs one loaded function's instructions on the value stack that its
// call chain shares, with its own locals and the machine's globals, records its place in
// a call frame for the debugger, and turns every failure into the run-time error that
// ends the run. One switch over the opcodes; slower paths live in the helpers above it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "lib/NumberText.h"
#include "vm/LoadedFunction.h"
#include "vm/LocalSlots.h"
#include "vm/RunLimits.h"
#include "vm/VirtualMachine.h"
#include "vm/VmAssert.h"

namespace vm {

namespace {

// ---- Variables, truth and results --------------------------------------------------
//
// The helpers that nearly every instruction runs are always inlined: the loop is too large
// for the compiler to do so unasked.

CValue& FindOrCreate(VariableMap& map, const std::string& name) {
    auto found = map.lower_bound(name);
    if (found == map.end() || map.key_comp()(name, found->first)) found = map.emplace_hint(found, name, CValue());
    return found->second;
}

// The variables an execution reaches: the machine's globals and its own locals; and the item
// that its last member instruction with an item owner found, which the next one may take.
struct SVariables {
    VariableMap& globals;
    CLocalSlots& locals;
    CValue* foundItem = nullptr;
};

// The variable an instruction names, created when missing; a first byte "$" makes it
// global. A global is looked up by name once; a local lives in its slot.
[[gnu::always_inline]] inline CValue& Variable(SInstruction& instruction, SVariables& variables) {
    if (instruction.slot == SInstruction::kGlobalSlot) {
        if (!instruction.global) instruction.global = &FindOrCreate(variables.globals, instruction.operand);
        return *instruction.global;
    }
    return variables.locals.Use(instruction.slot, instruction.operand);
}

[[gnu::always_inline]] inline bool IsFalse(const CValue& value) {
    if (value.IsNumber()) return value.ToNumber() == 0;
    return value.IsNull() || value.ToNumber() == 0;
}

// The operands of a binary operation that the loader folded into it: the right operand B (a
// constant or a variable read for its scalar), null when B is the stack's top, and the left
// operand A (a variable), null when A is on the stack. A's variable is reached first, as its
// push came first.
struct SFoldedOperands {
    const CValue* left;
    const CValue* right;
};

[[gnu::always_inline]] inline SFoldedOperands FoldedOperands(SInstruction& instruction, SVariables& variables) {
    SFoldedOperands folded{nullptr, nullptr};
    if (instruction.foldedPush) folded.left = &Variable(*instruction.foldedPush, variables);
    if (instruction.rightOperand == RightOperand::Constant)
        folded.right = &instruction.constant;
    else if (instruction.rightOperand == RightOperand::Variable)
        folded.right = &Variable(instruction, variables);
    return folded;
}

// The value an assignment stores: the constant the loader folded into it, or the stack's top.
[[gnu::always_inline]] inline CValue TakeValue(ValueStack* stack, const SInstruction& instruction) {
    return instruction.rightOperand == RightOperand::Constant ? CValue::WithScalarOf(instruction.constant)
                                                              : PopValue(stack);
}

// The key of an item instruction: a copy of the scalar of the variable the loader folded in,
// or the value it pops.
[[gnu::always_inline]] inline CValue ItemKey(SInstruction& instruction, SVariables& variables, ValueStack* stack) {
    return instruction.foldedPush ? CValue::WithScalarOf(Variable(*instruction.foldedPush, variables))
                                  : PopValue(stack);
}

// The top of the stack, which an instruction leaves there while it uses it.
[[gnu::always_inline]] inline CValue& StackTop(ValueStack* stack) {
    if (stack->empty()) ThrowStackUnderflow();
    return stack->back();
}

// The container of an item instruction: the variable the loader gave it, or the stack's top,
// which the instruction pops or replaces with its result once done with the item.
[[gnu::always_inline]] inline CValue& ItemContainer(SInstruction& instruction, SVariables& variables,
                                                    ValueStack* stack) {
    return instruction.containerIsVariable ? Variable(instruction, variables) : StackTop(stack);
}

// Puts an instruction's result on the stack: in place of the owner or container that it left
// on the stack's top while it used it, else above.
[[gnu::always_inline]] inline void PushResult(ValueStack* stack, bool replacesTop, CValue&& result) {
    if (replacesTop)
        stack->back() = std::move(result);
    else
        stack->push_back(std::move(result));
}

// The key of a folded item owner: its key variable, or its constant. Reached after the
// container's variable, as the key's push came after the container's.
[[gnu::always_inline]] inline const CValue& OwnerKey(SInstruction& owner, SVariables& variables) {
    return owner.foldedPush ? Variable(*owner.foldedPush, variables) : owner.constant;
}

// The item that a folded item owner names, or null when there is none; nothing is created.
[[maybe_unused]] const CValue* ItemNamedBy(SInstruction& owner, SVariables& variables) {
    const CValue::ItemMap* items = Variable(owner, variables).PeekItems();
    return items ? items->Find(OwnerKey(owner, variables)) : nullptr;
}

// The owner of a member instruction: what the loader folded in (a variable, or an item of a
// variable found by a variable's scalar or a constant, or the item found last when the loader
// saw that it is the same), or the stack's top, which the instruction pops or replaces with its
// result once done with the member.
[[gnu::always_inline]] inline CValue& MemberOwner(SInstruction& instruction, SVariables& variables, ValueStack* stack) {
    const OwnerSource source = instruction.ownerSource;
    if (source == OwnerSource::Variable) return Variable(*instruction.owner, variables);
    if (source == OwnerSource::FoundItem) {
        VM_ASSERT(variables.foundItem && variables.foundItem == ItemNamedBy(*instruction.owner, variables));
        return *variables.foundItem;
    }
    if (source == OwnerSource::ItemOfVariable) {
        SInstruction& owner = *instruction.owner;
        CValue& container = Variable(owner, variables);
        variables.foundItem = &container.Item(OwnerKey(owner, variables));
        return *variables.foundItem;
    }
    return StackTop(stack);
}

// The left operand A on the stack: below B, or the top when B is folded in. With too few
// values there, the stack is emptied before the error, as the pops of B and A would leave it.
[[gnu::always_inline]] inline CValue& LeftOperand(ValueStack* stack, const CValue* folded) {
    const std::size_t operands = folded ? 1 : 2;
    if (stack->size() < operands) {
        stack->clear();
        ThrowStackUnderflow();
    }
    return *(stack->end() - static_cast<std::ptrdiff_t>(operands));
}

// Replaces A and B with the number op(A, B), in place on the stack; pushes it when both are
// folded in.
template <typename Operation>
void PushBinary(ValueStack* stack, SFoldedOperands folded, Operation operation) {
    if (folded.left) {
        stack->push_back(CValue::FromNumber(operation(*folded.left, *folded.right)));
        return;
    }
    CValue& a = LeftOperand(stack, folded.right);
    a.ReplaceWithNumber(operation(a, folded.right ? *folded.right : stack->back()));
    if (!folded.right) stack->pop_back();
}

template <typename Operation>
void PushArithmetic(ValueStack* stack, SFoldedOperands folded, Operation operation) {
    PushBinary(stack, folded, [&](const CValue& a, const CValue& b) { return operation(a.ToNumber(), b.ToNumber()); });
}

template <typename Comparison>
void PushComparison(ValueStack* stack, SFoldedOperands folded, Comparison comparison) {
    PushBinary(stack, folded, [&](const CValue& a, const CValue& b) -> double {
        return comparison(a.ToNumber(), b.ToNumber()) ? 1 : 0;
    });
}

// Pops B and A (those not folded in) and tells whether test(A, B) holds; the jumping form of
// a comparison and an if.
template <typename Test>
bool PopComparison(ValueStack* stack, SFoldedOperands folded, Test test) {
    if (folded.left) return test(*folded.left, *folded.right);
    // A is found, and the stack checked, before B is read from its top.
    const CValue& a = LeftOperand(stack, folded.right);
    const bool holds = test(a, folded.right ? *folded.right : stack->back());
    stack->pop_back();
    if (!folded.right) stack->pop_back();
    return holds;
}

template <typename Comparison>
bool PopNumberComparison(ValueStack* stack, SFoldedOperands folded, Comparison comparison) {
    return PopComparison(stack, folded,
                         [&](const CValue& a, const CValue& b) { return comparison(a.ToNumber(), b.ToNumber()); });
}

// fmod of the mathematics library. Whole numbers that a double holds exactly (below
// 2^53) take integer division, which gives the same remainder, sign of zero included,
// for a fraction of the cost.
double Remainder(double a, double b) {
    constexpr double kExactWholeLimit = 9007199254740992.0;  // 2^53
    if (std::fabs(a) < kExactWholeLimit && std::fabs(b) < kExactWholeLimit) {
        const auto wholeA = static_cast<std::int64_t>(a);
        const auto wholeB = static_cast<std::int64_t>(b);
        if (wholeA == a && wholeB == b && wholeB != 0) {
            const std::int64_t remainder = wholeA % wholeB;
            return remainder == 0 ? std::copysign(0.0, a) : static_cast<double>(remainder);
        }
    }
    return std::fmod(a, b);
}

bool LooselyEqual(const CValue& a, const CValue& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (a.IsNumber() && b.IsNumber()) return a.ToNumber() == b.ToNumber();
    return a.ToString() == b.ToString();
}

// The text a value gives to a join: a view of a text's own bytes, or a number's text, kept in
// `formatted`; Null gives nothing.
std::string_view JoinedText(const CValue& value, std::string& formatted) {
    if (value.Kind() == ValueKind::String) return value.Text();
    if (value.Kind() == ValueKind::Number) formatted = lib::FormatNumber(value.ToNumber());
    return formatted;
}

// Pops B, then A, and pushes the text of A followed by B's; a result beyond the text limit
// throws "Text too long" before anything grows. A text built up piece by piece (s = s & x)
// grows in place rather than being copied whole at every step: when A's text is its own and
// A is a temporary, or A is the variable that the next instruction, an assign, sets to the
// result anyway.
void PushConcat(ValueStack* stack, bool nextAssigns) {
    CValue b = PopValue(stack);
    CValue a = PopValue(stack);
    std::string formattedA, formattedB;
    const std::string_view textB = JoinedText(b, formattedB);
    const std::string_view textA = JoinedText(a, formattedA);
    CheckTextLength(textA.size() + textB.size());
    const bool temporary = !a.HasStorage();
    const bool assignsToA = nextAssigns && !stack->empty() && stack->back().SharesStorageWith(a);
    if (temporary || assignsToA) {
        if (std::string* own = a.OwnText()) {
            own->append(textB);
            stack->push_back(temporary ? std::move(a) : CValue::WithScalarOf(a));
            return;
        }
    }
    std::string text;
    text.reserve(textA.size() + textB.size());
    text += textA;
    text += textB;
    PushString(stack, std::move(text));
}

// What an assignment copies from the value: its scalar part alone when the value has no
// storage (so no maps, and no other name that could give it some before the assign), else a
// handle sharing its storage. A value with a storage may be the container of the assign's
// target, which the assign creates, and then it has that member or item when it is copied.
[[gnu::always_inline]] inline CValue CopyForAssign(CValue& value) {
    if (!value.HasStorage()) return CValue::WithScalarOf(value);
    CValue handle(false);
    handle.ShareFrom(value);
    return handle;
}

[[gnu::always_inline]] inline void PushForCopy(ValueStack* stack, CValue& value) {
    stack->push_back(CopyForAssign(value));
}

// The owner's member that the instruction names, created if missing. The layout and position
// it was found at last find it again in every member map of that layout.
[[gnu::always_inline]] inline CValue& FindMember(SInstruction& instruction, CValue& owner) {
    if (const CValue::MemberMap* members = owner.PeekMembers();
        members && members->LayoutId() == instruction.memberLayout)
        return members->ValueAt(instruction.memberIndex);
    CValue::MemberMap& members = *owner.GetMembers();
    instruction.memberIndex = members.FindOrAdd(instruction.operand);
    instruction.memberLayout = members.LayoutId();
    return members.ValueAt(instruction.memberIndex);
}

void PushMemberRef(ValueStack* stack, SInstruction& instruction) {
    CValue owner = PopValue(stack);
    PushValue(stack, FindMember(instruction, owner));
}

void PushItemRef(ValueStack* stack) {
    CValue key = PopValue(stack);
    CValue container = PopValue(stack);
    PushValue(stack, container.Item(key));
}

std::size_t JumpTarget(const SInstruction& instruction) {
    if (instruction.target == SInstruction::kNoTarget)
        throw std::runtime_error("Incorrect label found in assembly code");
    return instruction.target;
}

// ---- Debugger check ----------------------------------------------------------------

bool IsStepping(DebugMode mode) {
    return mode == DebugMode::StepOver || mode == DebugMode::StepInto || mode == DebugMode::StepOut;
}

DebugMode ToDebugMode(int answer) {
    return answer >= static_cast<int>(DebugMode::Continue) && answer <= static_cast<int>(DebugMode::Stop)
               ? static_cast<DebugMode>(answer)
               : DebugMode::Continue;
}

// Stops in the debugger when a break was asked for, or when the line changed and the
// function steps or the new line holds a breakpoint. False when the execution must end.
bool CheckDebugger(IDebugger& debugger, CallFrameStack* frames, DebugMode& mode, bool& lineChanged) {
    const SCallFrame& frame = frames->back();
    const bool stop = debugger.breakRequested.load(std::memory_order_acquire) ||
                      (lineChanged && (mode == DebugMode::StepOver || mode == DebugMode::StepInto)) ||
                      (lineChanged && debugger.HasBreakpoint(frame.file, static_cast<std::uint64_t>(frame.line)));
    if (stop) {
        UpdateLocalViews(*frames);
        const int answer = debugger.OnBreak(frames);
        mode = ToDebugMode(answer);
        debugger.breakRequested.store(false, std::memory_order_release);
        if (answer == static_cast<int>(DebugMode::Stop)) debugger.stopRequested.store(true, std::memory_order_release);
    }
    if (debugger.stopRequested.load(std::memory_order_acquire)) return false;
    lineChanged = false;
    return true;
}

// ---- Calls ----------------------------------------------------------------------------

IFunction& FindCallee(const CVirtualMachine& machine, SInstruction& call, std::uint64_t tableVersion) {
    if (call.calleeVersion != tableVersion) {
        call.callee = machine.FindFunction(call.operand);
        call.calleeVersion = tableVersion;
    }
    if (!call.callee) throw std::runtime_error("Function " + call.operand + " does not exist");
    return *call.callee;
}

// A step into a call stops at the callee's first line, if it has lines to stop at.
void StepInto(IDebugger& debugger, IFunction& callee, DebugMode& mode) {
    const auto* loaded = dynamic_cast<const CFunction*>(&callee);
    if (loaded && loaded->HasDebugInfo()) {
        debugger.breakRequested.store(true, std::memory_order_release);
        mode = DebugMode::Continue;
    }
}

// Filled in place: a frame built aside and copied in costs a call a good part of its time.
// Its locals view is made only when someone may look (UpdateLocalViews).
void PushFrame(CallFrameStack& frames, std::string_view function, VariableMap& globals, CLocalSlots& locals) {
    SCallFrame& frame = frames.emplace_back();
    frame.function = function;
    frame.globals = &globals;
    frame.localSlots = &locals;
}

// A frame that stays on the stack after its execution failed (for the error report) must
// not point at the slots or their view, which end with the execution.
class CFrameSlotsRelease {
public:
    explicit CFrameSlotsRelease(CallFrameStack& frames) : frames(&frames), position(frames.size() - 1) {}
    ~CFrameSlotsRelease() {
        if (!frames) return;
        SCallFrame& frame = (*frames)[position];
        frame.localSlots = nullptr;
        frame.locals = nullptr;
    }
    // The frame is about to leave the stack: nothing is left to release.
    void FrameLeaves() { frames = nullptr; }

private:
    CallFrameStack* frames;
    std::size_t position;
};

// Counts the nesting of loaded functions for as long as one runs.
class CCallDepth {
public:
    explicit CCallDepth(int& depth) : depth(++depth) {}
    ~CCallDepth() { --depth; }

private:
    int& depth;
};

}  // namespace

bool CFunction::Execute(CVirtualMachine* machine, ValueStack* stack, CallFrameStack* frames) {
    // A nested call past the bound fails before its frame is pushed: the caller's frame is on
    // top, so the report shows the call that overflowed, at its line.
    if (machine->callDepth >= CVirtualMachine::kMaxCallDepth && !frames->empty())
        return Fail(*machine, frames, "Stack overflow");
    CLocalSlots locals(localSlots.size());
    VariableMap& globals = machine->globals;
    SVariables variables{globals, locals};
    IDebugger& debugger = *machine->debugger;
    // While this function runs, its frame is the top one.
    PushFrame(*frames, name, globals, locals);
    CFrameSlotsRelease slotsRelease(*frames);
    CCallDepth depth(machine->callDepth);
    DebugMode mode = DebugMode::Continue;
    bool lineChanged = false;
    const bool callsMainStep = name.empty() && machine->takesMainSteps;
    const bool checksDebugger = hasDebugInfo;
    const bool checksEachStep = callsMainStep || checksDebugger;
    const CEndRequest& endRequest = *machine->endRequest;
    SInstruction* const instructions = code.data();

    try {
        SInstruction* next = instructions;
        for (;;) {
            SInstruction& instruction = *next++;
            if (checksEachStep) [[unlikely]] {
                if (instruction.operation == Operation::End) goto finished;
                if (callsMainStep) machine->OnMainStep();
                if (checksDebugger && instruction.opcode != Opcode::DebugFile &&
                    instruction.opcode != Opcode::DebugLine && !CheckDebugger(debugger, frames, mode, lineChanged))
                    return false;
            }

            // Every operation has its case below (an error of the build keeps it so), and the
            // default tells the compiler that the jump needs no range test.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch-enum"
            switch (instruction.operation) {
                default:
                    __builtin_unreachable();
                case Operation::End:
                    goto finished;
                case Operation::Null:
                    break;
                case Operation::DebugFile:
                    if (SCallFrame& frame = frames->back(); frame.file != instruction.operand) {
                        frame.file = instruction.operand;
                        lineChanged = true;
                    }
                    break;
                case Operation::DebugLine:
                    if (SCallFrame& frame = frames->back(); frame.line != instruction.line) {
                        frame.line = instruction.line;
                        lineChanged = true;
                    }
                    break;
                case Operation::Push:
                case Operation::PushData:
                    stack->push_back(CValue::WithScalarOf(instruction.constant));
                    break;
                case Operation::Pop:
                    PopValue(stack);
                    break;
                case Operation::PushRef:
                    PushValue(stack, Variable(instruction, variables));
                    break;
                case Operation::PushLocalAtEnd:
                    stack->push_back(std::move(locals.Use(instruction.slot, instruction.operand)));
                    goto finished;
                case Operation::PushScalarOf:
                    stack->push_back(CValue::WithScalarOf(Variable(instruction, variables)));
                    break;
                case Operation::PushForCopy:
                    PushForCopy(stack, Variable(instruction, variables));
                    break;
                case Operation::PushMemberForCopy: {
                    CValue copy = CopyForAssign(FindMember(instruction, MemberOwner(instruction, variables, stack)));
                    PushResult(stack, instruction.ownerSource == OwnerSource::Stack, std::move(copy));
                    break;
                }
                case Operation::PushItemForCopy: {
                    CValue key = ItemKey(instruction, variables, stack);
                    CValue copy = CopyForAssign(ItemContainer(instruction, variables, stack).Item(key));
                    PushResult(stack, !instruction.containerIsVariable, std::move(copy));
                    break;
                }
                case Operation::PushMemberScalar: {
                    CValue scalar =
                        CValue::WithScalarOf(FindMember(instruction, MemberOwner(instruction, variables, stack)));
                    PushResult(stack, instruction.ownerSource == OwnerSource::Stack, std::move(scalar));
                    break;
                }
                case Operation::PushItemScalar: {
                    CValue key = ItemKey(instruction, variables, stack);
                    CValue scalar = CValue::WithScalarOf(ItemContainer(instruction, variables, stack).Item(key));
                    PushResult(stack, !instruction.containerIsVariable, std::move(scalar));
                    break;
                }
                case Operation::AssignMember: {
                    // A value on the stack above nothing else that the instruction pops (its
                    // owner folded in) is copied from where it is, then popped.
                    if (instruction.ownerSource != OwnerSource::Stack &&
                        instruction.rightOperand == RightOperand::Stack) {
                        const CValue& value = StackTop(stack);
                        FindMember(instruction, MemberOwner(instruction, variables, stack)).AssignFrom(value);
                        stack->pop_back();
                        break;
                    }
                    CValue value = TakeValue(stack, instruction);
                    FindMember(instruction, MemberOwner(instruction, variables, stack)).AssignFrom(value);
                    if (instruction.ownerSource == OwnerSource::Stack) stack->pop_back();
                    break;
                }
                case Operation::AssignItem: {
                    CValue value = TakeValue(stack, instruction);
                    CValue key = ItemKey(instruction, variables, stack);
                    ItemContainer(instruction, variables, stack).Item(key).AssignFrom(value);
                    if (!instruction.containerIsVariable) stack->pop_back();
                    break;
                }
                case Operation::PushMemberRef:
                    PushMemberRef(stack, instruction);
                    break;
                case Operation::PushArrayItemRef:
                    PushItemRef(stack);
                    break;
                case Operation::AddToVariable: {
                    const double step = instruction.foldedPush ? Variable(*instruction.foldedPush, variables).ToNumber()
                                                               : instruction.constant.ToNumber();
                    CValue& variable = Variable(instruction, variables);
                    variable.AssignFrom(CValue::FromNumber(step + variable.ToNumber()));
                    if (instruction.target != SInstruction::kNoTarget) {
                        // The step of a FOR loop, jumping back to its test.
                        if (endRequest.IsRequested()) [[unlikely]]
                            return false;
                        next = instructions + instruction.target;
                    }
                    break;
                }
                case Operation::PopVar: {
                    CValue value = instruction.foldedPush ? CopyForAssign(Variable(*instruction.foldedPush, variables))
                                                          : TakeValue(stack, instruction);
                    Variable(instruction, variables).AssignFrom(value);
                    break;
                }
                case Operation::PopRef: {
                    CValue value = PopValue(stack);
                    if (instruction.slot == SInstruction::kGlobalSlot)
                        Variable(instruction, variables) = std::move(value);
                    else
                        locals.Rebind(instruction.slot, instruction.operand, std::move(value));
                    break;
                }
                case Operation::Assign: {
                    CValue value = TakeValue(stack, instruction);
                    CValue target = PopValue(stack);
                    target.AssignFrom(value);
                    break;
                }
                case Operation::AssignRef:
                    PopValue(stack);
                    PopValue(stack);
                    break;
                case Operation::Goto:
                    // Every loop jumps back by a goto (or by a FOR loop's step): a program asked
                    // to end from outside ends there, as a debugger's Stop ends it.
                    if (endRequest.IsRequested()) [[unlikely]]
                        return false;
                    next = instructions + JumpTarget(instruction);
                    break;
                case Operation::If:
                    if (IsFalse(PopValue(stack))) next = instructions + JumpTarget(instruction);
                    break;
                case Operation::Call: {
                    IFunction& callee = FindCallee(*machine, instruction, machine->tableVersion);
                    if (mode == DebugMode::StepInto) StepInto(debugger, callee, mode);
                    debugger.stopRequested.store(false, std::memory_order_release);
                    if (!callee.Execute(machine, stack, frames)) return false;
                    break;
                }
                case Operation::Plus:
                    PushArithmetic(stack, FoldedOperands(instruction, variables), std::plus<double>());
                    break;
                case Operation::Concat:
                    // A debugger stopping before the assign must not see A changed already.
                    PushConcat(stack, !checksDebugger && next->opcode == Opcode::Assign);
                    break;
                case Operation::Minus:
                    PushArithmetic(stack, FoldedOperands(instruction, variables), std::minus<double>());
                    break;
                case Operation::Mul:
                    PushArithmetic(stack, FoldedOperands(instruction, variables), std::multiplies<double>());
                    break;
                case Operation::Div:
                    PushArithmetic(stack, FoldedOperands(instruction, variables), std::divides<double>());
                    break;
                case Operation::Mod:
                    PushArithmetic(stack, FoldedOperands(instruction, variables), Remainder);
                    break;
                case Operation::Pow:
                    PushArithmetic(stack, FoldedOperands(instruction, variables),
                                   [](double a, double b) { return std::pow(a, b); });
                    break;
                case Operation::Eq:
                    PushBinary(stack, FoldedOperands(instruction, variables),
                               [](const CValue& a, const CValue& b) { return LooselyEqual(a, b) ? 1.0 : 0.0; });
                    break;
                case Operation::Ne:
                    PushBinary(stack, FoldedOperands(instruction, variables),
                               [](const CValue& a, const CValue& b) { return LooselyEqual(a, b) ? 0.0 : 1.0; });
                    break;
                case Operation::Lt:
                    PushComparison(stack, FoldedOperands(instruction, variables), std::less<double>());
                    break;
                case Operation::Gt:
                    PushComparison(stack, FoldedOperands(instruction, variables), std::greater<double>());
                    break;
                case Operation::Lte:
                    PushComparison(stack, FoldedOperands(instruction, variables), std::less_equal<double>());
                    break;
                case Operation::Gte:
                    PushComparison(stack, FoldedOperands(instruction, variables), std::greater_equal<double>());
                    break;
                case Operation::Or:
                    PushBinary(stack, FoldedOperands(instruction, variables),
                               [](const CValue& a, const CValue& b) { return IsFalse(a) && IsFalse(b) ? 0.0 : 1.0; });
                    break;
                case Operation::And:
                    PushBinary(stack, FoldedOperands(instruction, variables),
                               [](const CValue& a, const CValue& b) { return IsFalse(a) || IsFalse(b) ? 0.0 : 1.0; });
                    break;
                case Operation::JumpUnlessEq:
                    if (!PopComparison(stack, FoldedOperands(instruction, variables), LooselyEqual))
                        next = instructions + JumpTarget(instruction);
                    break;
                case Operation::JumpUnlessNe:
                    if (PopComparison(stack, FoldedOperands(instruction, variables), LooselyEqual))
                        next = instructions + JumpTarget(instruction);
                    break;
                case Operation::JumpUnlessLt:
                    if (!PopNumberComparison(stack, FoldedOperands(instruction, variables), std::less<double>()))
                        next = instructions + JumpTarget(instruction);
                    break;
                case Operation::JumpUnlessGt:
                    if (!PopNumberComparison(stack, FoldedOperands(instruction, variables), std::greater<double>()))
                        next = instructions + JumpTarget(instruction);
                    break;
                case Operation::JumpUnlessLte:
                    if (!PopNumberComparison(stack, FoldedOperands(instruction, variables), std::less_equal<double>()))
                        next = instructions + JumpTarget(instruction);
                    break;
                case Operation::JumpUnlessGte:
                    if (!PopNumberComparison(stack, FoldedOperands(instruction, variables),
                                             std::greater_equal<double>()))
                        next = instructions + JumpTarget(instruction);
                    break;
                case Operation::Not: {
                    if (stack->empty()) ThrowStackUnderflow();
                    CValue& value = stack->back();
                    value.ReplaceWithNumber(IsFalse(value) ? 1 : 0);
                    break;
                }
            }
#pragma GCC diagnostic pop
        }
    } catch (const std::bad_alloc&) {
        return Fail(*machine, frames, kOutOfMemory);
    } catch (const std::runtime_error& error) {
        return Fail(*machine, frames, error.what());
    } catch (...) {
        return Fail(*machine, frames, "Unknown exception");
    }

finished:
    slotsRelease.FrameLeaves();
    frames->pop_back();
    if (IsStepping(mode)) debugger.breakRequested.store(true, std::memory_order_release);
    return true;
}

// Records the error, reports it once (here, in the function that raised it) and asks
// every caller to end; the frames stay for the report.
bool CFunction::Fail(CVirtualMachine& machine, CallFrameStack* frames, const std::string& message) {
    machine.SetLastError(message);
    UpdateLocalViews(*frames);
    machine.debugger->OnError(frames, machine.GetLastError());
    machine.debugger->stopRequested.store(true, std::memory_order_release);
    return false;
}

}  // namespace vm
