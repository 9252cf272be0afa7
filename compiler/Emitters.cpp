// The fixed AssemblyProgram lines of the statement and expression compilers, their
// mnemonics taken from the one instruction table, and the three places a line can go:
// the end, the front, or before the trailing debug lines.
#include "compiler/Emitters.h"

#include "lib/Opcode.h"

#include <string_view>

namespace basic {

namespace {

// Every line that starts with these five characters counts as a debug line. InsertBeforeDebugLines
// steps back over a trailing run of them.
constexpr std::string_view kDebugPrefix = "debug";

using lib::Opcode;

// One overload writes the fixed directive words, and the other looks up an opcode's mnemonic in
// lib::Mnemonic, so the spelling of instructions lives only in that table.
std::string Word(std::string_view word) {
    return std::string(word);
}

std::string Word(Opcode opcode) {
    return std::string(lib::Mnemonic(opcode));
}

// Appends the line "<mnemonic> <operand>" at the end of the output.
void Append(OutputLines& output, Opcode opcode, const std::string& operand) {
    output.push_back(JoinWithSpace(Word(opcode), operand));
}

// Each line pushed to the front goes before the earlier ones. In CompileResourceRef,
// EmitPopRefAtFront runs before EmitPushData, so the data push ends up in front of the popref that
// stores it.
void PushFront(OutputLines& output, Opcode opcode, const std::string& operand) {
    output.push_front(JoinWithSpace(Word(opcode), operand));
}

}  // namespace

bool IsDebugLine(const std::string& line) {
    return line.starts_with(kDebugPrefix);
}

// Walks back from the end over the run of debug lines. With output ending "x", "debugfile a",
// "debugline 7", the line lands between "x" and "debugfile a". With no trailing debug lines it is
// appended, and if every line is a debug line it goes to the front.
void InsertBeforeDebugLines(OutputLines& output, const std::string& line) {
    auto position = output.end();
    while (position != output.begin() && IsDebugLine(*(position - 1))) --position;
    output.insert(position, line);
}

// The space is always added, so an empty b leaves a trailing space.
std::string JoinWithSpace(const std::string& a, const std::string& b) {
    return a + " " + b;
}

void EmitFunction(OutputLines& output, const std::string& name) {
    InsertBeforeDebugLines(output, JoinWithSpace(Word(lib::kFunctionWord), name));
}

void EmitReturn(OutputLines& output) {
    output.push_back(Word(lib::kReturnWord));
}

void EmitLabel(OutputLines& output, const std::string& label) {
    output.push_back(JoinWithSpace(Word(lib::kLabelWord), label));
}

void EmitLabelBeforeDebugLines(OutputLines& output, const std::string& label) {
    InsertBeforeDebugLines(output, JoinWithSpace(Word(lib::kLabelWord), label));
}

void EmitNull(OutputLines& output) {
    output.push_back(Word(Opcode::Null));
}

void EmitDebugFile(OutputLines& output, const std::string& path) {
    Append(output, Opcode::DebugFile, path);
}

void EmitPush(OutputLines& output, const std::string& literal) {
    Append(output, Opcode::Push, literal);
}

void EmitPop(OutputLines& output) {
    output.push_back(Word(Opcode::Pop));
}

// A "pushdata" line without operand would be loaded with its mnemonic as the
// operand, so empty data is pushed as an empty text literal.
void EmitPushData(OutputLines& output, const std::string& hex) {
    // The line goes to the front like the matching popref, and the empty case keeps the same
    // one-operand shape.
    if (hex.empty())
        PushFront(output, Opcode::Push, "\"\"");
    else
        PushFront(output, Opcode::PushData, hex);
}

// The operand is the line number in decimal, e.g. 12 gives "<mnemonic> 12".
void EmitDebugLine(OutputLines& output, std::uint64_t line) {
    Append(output, Opcode::DebugLine, std::to_string(line));
}

void EmitPushArrayItemRef(OutputLines& output) {
    output.push_back(Word(Opcode::PushArrayItemRef));
}

void EmitPushRef(OutputLines& output, const std::string& name) {
    Append(output, Opcode::PushRef, name);
}

void EmitPushMemberRef(OutputLines& output, const std::string& name) {
    Append(output, Opcode::PushMemberRef, name);
}

void EmitPopVar(OutputLines& output, const std::string& name) {
    Append(output, Opcode::PopVar, name);
}

void EmitPopRef(OutputLines& output, const std::string& name) {
    Append(output, Opcode::PopRef, name);
}

void EmitPopRefAtFront(OutputLines& output, const std::string& name) {
    PushFront(output, Opcode::PopRef, name);
}

void EmitAssign(OutputLines& output) {
    output.push_back(Word(Opcode::Assign));
}

void EmitGoto(OutputLines& output, const std::string& label) {
    Append(output, Opcode::Goto, label);
}

// Goes before the trailing debug lines, like EmitLabelBeforeDebugLines, so the jump stands in
// front of the current line's debug marker.
void EmitGotoBeforeDebugLines(OutputLines& output, const std::string& label) {
    InsertBeforeDebugLines(output, JoinWithSpace(Word(Opcode::Goto), label));
}

void EmitIf(OutputLines& output, const std::string& label) {
    Append(output, Opcode::If, label);
}

void EmitCall(OutputLines& output, const std::string& name) {
    Append(output, Opcode::Call, name);
}

void EmitPlus(OutputLines& output) {
    output.push_back(Word(Opcode::Plus));
}

void EmitLt(OutputLines& output) {
    output.push_back(Word(Opcode::Lt));
}

void EmitGt(OutputLines& output) {
    output.push_back(Word(Opcode::Gt));
}

}  // namespace basic
