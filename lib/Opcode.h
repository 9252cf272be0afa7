// The instruction set of an AssemblyProgram: the opcodes with their mnemonics, the loader
// words and the directive mark. This is the one place these spellings live: the compiler
// writes them and the machine's loader and interpreter read them, so the table sits below
// both layers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lib {

enum class Opcode : std::int32_t {
    Null = 0,
    DebugFile,
    DebugLine,
    Push,
    Pop,
    PushData,
    PushRef,
    PushMemberRef,
    PushArrayItemRef,
    PopVar,
    PopRef,
    Assign,
    AssignRef,
    Goto,
    If,
    Call,
    Plus,
    Concat,
    Minus,
    Mul,
    Div,
    Mod,
    Pow,
    Eq,
    Ne,
    Lt,
    Gt,
    Lte,
    Gte,
    Or,
    And,
    Not,
};

inline constexpr std::size_t kOpcodeCount = 32;

// Mnemonics indexed by opcode number; matched byte for byte.
inline constexpr std::array<std::string_view, kOpcodeCount> kMnemonics = {
    "null",
    "debug_file",
    "debug_line",
    "push",
    "pop",
    "pushdata",
    "pushref",
    "pushmemberref",
    "pusharrayitemref",
    "popvar",
    "popref",
    "assign",
    "assignref",
    "goto",
    "if",
    "call",
    "plus",
    "concat",
    "minus",
    "mul",
    "div",
    "mod",
    "pow",
    "eq",
    "ne",
    "lt",
    "gt",
    "lte",
    "gte",
    "or",
    "and",
    "not",
};

// Loader words: they shape the program but are not instructions of their own.
inline constexpr std::string_view kFunctionWord = "function";
inline constexpr std::string_view kReturnWord = "return";
inline constexpr std::string_view kLabelWord = "label";

// A line whose mnemonic begins with this byte is a directive for the machine's host.
inline constexpr char kDirectiveMark = '#';

constexpr std::string_view Mnemonic(Opcode opcode) {
    return kMnemonics[static_cast<std::size_t>(opcode)];
}

// The opcode spelled by a mnemonic, compared byte for byte; none for any other text.
constexpr std::optional<Opcode> FindOpcode(std::string_view mnemonic) {
    for (std::size_t i = 0; i < kOpcodeCount; ++i)
        if (kMnemonics[i] == mnemonic) return static_cast<Opcode>(i);
    return std::nullopt;
}

static_assert(Mnemonic(Opcode::Not) == "not" && FindOpcode("if") == Opcode::If, "mnemonics follow the opcode numbers");

}  // namespace lib
