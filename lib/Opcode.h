// The instruction set of an AssemblyProgram: the opcodes with their mnemonics, the loader
// words and the directive mark. This is the one place these spellings live: the compiler
// writes them and the machine's loader and interpreter read them, so the table sits below
// both layers.
#pragma once

#include <iterator>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lib {

// What an instruction's operand holds. An instruction whose operand is None has it stored by
// no one: a line without a blank repeats its mnemonic there.
enum class OperandKind { None, File, Line, Literal, Bytes, Variable, Member, Label, Function };

// A count of values that only the callee knows: a call pops its arguments and pushes its result.
inline constexpr int kCalleeDecides = -1;

// The instruction set, one row per opcode in number order: its name in code, its mnemonic, the
// values it pops, the values it pushes and what its operand holds. The opcode enumeration, the
// mnemonics, the loader's model of the stack and the machine's operations are all made from it.
#define BRAMBLY_OPCODES(X)                                              \
    X(Null, "null", 0, 0, None) /* also made by "label" */              \
    X(DebugFile, "debug_file", 0, 0, File)                              \
    X(DebugLine, "debug_line", 0, 0, Line)                              \
    X(Push, "push", 0, 1, Literal)                                      \
    X(Pop, "pop", 1, 0, None)                                           \
    X(PushData, "pushdata", 0, 1, Bytes)                                \
    X(PushRef, "pushref", 0, 1, Variable)                               \
    X(PushMemberRef, "pushmemberref", 1, 1, Member)                     \
    X(PushArrayItemRef, "pusharrayitemref", 2, 1, None)                 \
    X(PopVar, "popvar", 1, 0, Variable)                                 \
    X(PopRef, "popref", 1, 0, Variable)                                 \
    X(Assign, "assign", 2, 0, None)                                     \
    X(AssignRef, "assignref", 2, 0, None)                               \
    X(Goto, "goto", 0, 0, Label)                                        \
    X(If, "if", 1, 0, Label)                                            \
    X(Call, "call", lib::kCalleeDecides, lib::kCalleeDecides, Function) \
    X(Plus, "plus", 2, 1, None)                                         \
    X(Concat, "concat", 2, 1, None)                                     \
    X(Minus, "minus", 2, 1, None)                                       \
    X(Mul, "mul", 2, 1, None)                                           \
    X(Div, "div", 2, 1, None)                                           \
    X(Mod, "mod", 2, 1, None)                                           \
    X(Pow, "pow", 2, 1, None)                                           \
    X(Eq, "eq", 2, 1, None)                                             \
    X(Ne, "ne", 2, 1, None)                                             \
    X(Lt, "lt", 2, 1, None)                                             \
    X(Gt, "gt", 2, 1, None)                                             \
    X(Lte, "lte", 2, 1, None)                                           \
    X(Gte, "gte", 2, 1, None)                                           \
    X(Or, "or", 2, 1, None)                                             \
    X(And, "and", 2, 1, None)                                           \
    X(Not, "not", 1, 1, None)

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
};

// The rows of the table, indexed by opcode number.
inline constexpr SOpcodeInfo kOpcodes[] = {
#define BRAMBLY_OPCODE_INFO(name, mnemonic, popped, pushed, operand) {mnemonic, popped, pushed, OperandKind::operand},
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

// The opcode spelled by a mnemonic, compared byte for byte; none for any other text.
constexpr std::optional<Opcode> FindOpcode(std::string_view mnemonic) {
    for (std::size_t i = 0; i < kOpcodeCount; ++i)
        if (kOpcodes[i].mnemonic == mnemonic) return static_cast<Opcode>(i);
    return std::nullopt;
}

static_assert(Mnemonic(Opcode::Not) == "not" && FindOpcode("if") == Opcode::If && kOpcodeCount == 32,
              "mnemonics follow the opcode numbers");

}  // namespace lib
