// The instruction set of an AssemblyProgram: the opcodes with their mnemonics, the loader
// words and the directive mark. This is the one place these spellings live: the compiler
// writes them and the machine's loader and interpreter read them, so the table sits below
// both layers.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace lib {

// What an instruction's operand holds. An instruction whose operand is None has it stored by
// no one: a line without a blank repeats its mnemonic there.
enum class OperandKind { None, File, Line, Literal, Bytes, Variable, Member, Label, Function };

// A count of values that only the callee knows: a call pops its arguments and pushes its result.
inline constexpr int kCalleeDecides = -1;

// What the loader may rely on when it shapes an instruction, as flags of its row:
// - kWorksOutValues: pops and pushes as its row says and changes nothing else (reading a member
//   or item creates it, which no value on the stack can tell);
// - kReadsOnlyScalars: reads each value it pops for its scalar part alone;
// - kLeavesVariablesAlone: changes no variable, member or item when it goes on to the next
//   instruction (a concat does: its left operand's text may grow in place);
// - kInEmptyFunction: one of those that a function whose body has no statements is made of (its
//   labels, parameter bindings, debug lines and the reference to its result).
inline constexpr unsigned kWorksOutValues = 1u << 0;
inline constexpr unsigned kReadsOnlyScalars = 1u << 1;
inline constexpr unsigned kLeavesVariablesAlone = 1u << 2;
inline constexpr unsigned kInEmptyFunction = 1u << 3;
// The flags of an operation that works a value out from scalars: an arithmetic operation, a
// comparison, a truth operation.
inline constexpr unsigned kComputesFromScalars = kWorksOutValues | kReadsOnlyScalars | kLeavesVariablesAlone;

// The instruction set, one row per opcode in number order: its name in code, its mnemonic, the
// values it pops, the values it pushes, what its operand holds and its flags. The opcode
// enumeration, the mnemonics, the loader's model of the stack and of what an instruction
// touches, and the machine's operations are all made from it.
#define BRAMBLY_OPCODES(X)                                                                             \
    X(Null, "null", 0, 0, None, lib::kLeavesVariablesAlone | lib::kInEmptyFunction) /* also "label" */ \
    X(DebugFile, "debug_file", 0, 0, File, lib::kLeavesVariablesAlone | lib::kInEmptyFunction)         \
    X(DebugLine, "debug_line", 0, 0, Line, lib::kLeavesVariablesAlone | lib::kInEmptyFunction)         \
    X(Push, "push", 0, 1, Literal, lib::kWorksOutValues | lib::kLeavesVariablesAlone)                  \
    X(Pop, "pop", 1, 0, None, 0)                                                                       \
    X(PushData, "pushdata", 0, 1, Bytes, lib::kWorksOutValues | lib::kLeavesVariablesAlone)            \
    X(PushRef, "pushref", 0, 1, Variable, lib::kWorksOutValues | lib::kInEmptyFunction)                \
    X(PushMemberRef, "pushmemberref", 1, 1, Member, lib::kWorksOutValues)                              \
    X(PushArrayItemRef, "pusharrayitemref", 2, 1, None, lib::kWorksOutValues)                          \
    X(PopVar, "popvar", 1, 0, Variable, lib::kInEmptyFunction)                                         \
    X(PopRef, "popref", 1, 0, Variable, lib::kInEmptyFunction)                                         \
    X(Assign, "assign", 2, 0, None, 0)                                                                 \
    X(AssignRef, "assignref", 2, 0, None, 0)                                                           \
    X(Goto, "goto", 0, 0, Label, 0)                                                                    \
    X(If, "if", 1, 0, Label, lib::kReadsOnlyScalars | lib::kLeavesVariablesAlone)                      \
    X(Call, "call", lib::kCalleeDecides, lib::kCalleeDecides, Function, 0)                             \
    X(Plus, "plus", 2, 1, None, lib::kComputesFromScalars)                                             \
    X(Concat, "concat", 2, 1, None, lib::kWorksOutValues)                                              \
    X(Minus, "minus", 2, 1, None, lib::kComputesFromScalars)                                           \
    X(Mul, "mul", 2, 1, None, lib::kComputesFromScalars)                                               \
    X(Div, "div", 2, 1, None, lib::kComputesFromScalars)                                               \
    X(Mod, "mod", 2, 1, None, lib::kComputesFromScalars)                                               \
    X(Pow, "pow", 2, 1, None, lib::kComputesFromScalars)                                               \
    X(Eq, "eq", 2, 1, None, lib::kComputesFromScalars)                                                 \
    X(Ne, "ne", 2, 1, None, lib::kComputesFromScalars)                                                 \
    X(Lt, "lt", 2, 1, None, lib::kComputesFromScalars)                                                 \
    X(Gt, "gt", 2, 1, None, lib::kComputesFromScalars)                                                 \
    X(Lte, "lte", 2, 1, None, lib::kComputesFromScalars)                                               \
    X(Gte, "gte", 2, 1, None, lib::kComputesFromScalars)                                               \
    X(Or, "or", 2, 1, None, lib::kComputesFromScalars)                                                 \
    X(And, "and", 2, 1, None, lib::kComputesFromScalars)                                               \
    X(Not, "not", 1, 1, None, lib::kComputesFromScalars)

enum class Opcode : std::int32_t {
#define BRAMBLY_OPCODE_NAME(name, ...) name,
    BRAMBLY_OPCODES(BRAMBLY_OPCODE_NAME)
#undef BRAMBLY_OPCODE_NAME
};

struct SOpcodeInfo {
    std::string_view mnemonic;  // matched byte for byte
    int popped;
    int pushed;
    OperandKind operand;
    unsigned flags;  // kWorksOutValues and the others above
};

// The rows of the table, indexed by opcode number.
inline constexpr SOpcodeInfo kOpcodes[] = {
#define BRAMBLY_OPCODE_INFO(name, mnemonic, popped, pushed, operand, flags) \
    {mnemonic, popped, pushed, OperandKind::operand, flags},
    BRAMBLY_OPCODES(BRAMBLY_OPCODE_INFO)
#undef BRAMBLY_OPCODE_INFO
};

inline constexpr std::size_t kOpcodeCount = std::size(kOpcodes);

constexpr const SOpcodeInfo& Info(Opcode opcode) {
    return kOpcodes[static_cast<std::size_t>(opcode)];
}

// Loader words: they shape the program but are not instructions of their own.
inline constexpr std::string_view kFunctionWord = "function";
inline constexpr std::string_view kReturnWord = "return";
inline constexpr std::string_view kLabelWord = "label";

// A line whose mnemonic begins with this byte is a directive for the machine's host.
inline constexpr char kDirectiveMark = '#';

constexpr std::string_view Mnemonic(Opcode opcode) {
    return Info(opcode).mnemonic;
}

// Whether the opcode's row has all the flags given.
constexpr bool Has(Opcode opcode, unsigned flags) {
    return (Info(opcode).flags & flags) == flags;
}

// The opcode spelled by a mnemonic, compared byte for byte; none for any other text.
constexpr std::optional<Opcode> FindOpcode(std::string_view mnemonic) {
    for (std::size_t i = 0; i < kOpcodeCount; ++i)
        if (kOpcodes[i].mnemonic == mnemonic) return static_cast<Opcode>(i);
    return std::nullopt;
}

static_assert(Mnemonic(Opcode::Not) == "not" && FindOpcode("if") == Opcode::If && kOpcodeCount == 32,
              "mnemonics follow the opcode numbers");

}  // namespace lib
