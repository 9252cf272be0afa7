// The fixed AssemblyProgram lines of the statement and expression compilers, each
// mnemonic spelt here once (operator mnemonics come from the operator table), and
// the three places a line can go: the end, the front, or before the trailing debug lines.
#include "compiler/Emitters.h"

#include "compiler/LanguageTables.h"

#include <string_view>

namespace basic {

namespace {

constexpr std::string_view kDebugPrefix = "debug";

void Append(OutputLines& output, const std::string& mnemonic, const std::string& operand) {
    output.push_back(JoinWithSpace(mnemonic, operand));
}

void PushFront(OutputLines& output, const std::string& mnemonic, const std::string& operand) {
    output.push_front(JoinWithSpace(mnemonic, operand));
}

std::string OperatorMnemonic(const std::string& symbol) {
    return GetOperatorTable().at(symbol).mnemonic;
}

}  // namespace

bool IsDebugLine(const std::string& line) {
    return line.starts_with(kDebugPrefix);
}

void InsertBeforeDebugLines(OutputLines& output, const std::string& line) {
    auto position = output.end();
    while (position != output.begin() && IsDebugLine(*(position - 1))) --position;
    output.insert(position, line);
}

std::string JoinWithSpace(const std::string& a, const std::string& b) {
    return a + " " + b;
}

void EmitFunction(OutputLines& output, const std::string& name) {
    InsertBeforeDebugLines(output, JoinWithSpace("function", name));
}

void EmitReturn(OutputLines& output) {
    output.push_back("return");
}

void EmitLabel(OutputLines& output, const std::string& label) {
    Append(output, "label", label);
}

void EmitLabelBeforeDebugLines(OutputLines& output, const std::string& label) {
    InsertBeforeDebugLines(output, JoinWithSpace("label", label));
}

void EmitNull(OutputLines& output) {
    output.push_back("null");
}

void EmitDebugFile(OutputLines& output, const std::string& path) {
    Append(output, "debug_file", path);
}

void EmitPush(OutputLines& output, const std::string& literal) {
    Append(output, "push", literal);
}

void EmitPop(OutputLines& output) {
    output.push_back("pop");
}

void EmitPushData(OutputLines& output, const std::string& hex) {
    PushFront(output, "pushdata", hex);
}

void EmitPushRef(OutputLines& output, const std::string& name) {
    Append(output, "pushref", name);
}

void EmitPushMemberRef(OutputLines& output, const std::string& name) {
    Append(output, "pushmemberref", name);
}

void EmitPopVar(OutputLines& output, const std::string& name) {
    Append(output, "popvar", name);
}

void EmitPopRef(OutputLines& output, const std::string& name) {
    Append(output, "popref", name);
}

void EmitPopRefAtFront(OutputLines& output, const std::string& name) {
    PushFront(output, "popref", name);
}

void EmitAssign(OutputLines& output) {
    output.push_back("assign");
}

void EmitGoto(OutputLines& output, const std::string& label) {
    Append(output, "goto", label);
}

void EmitGotoBeforeDebugLines(OutputLines& output, const std::string& label) {
    InsertBeforeDebugLines(output, JoinWithSpace("goto", label));
}

void EmitIf(OutputLines& output, const std::string& label) {
    Append(output, "if", label);
}

void EmitCall(OutputLines& output, const std::string& name) {
    Append(output, "call", name);
}

void EmitPlus(OutputLines& output) {
    output.push_back(OperatorMnemonic("+"));
}

void EmitLt(OutputLines& output) {
    output.push_back(OperatorMnemonic("<"));
}

void EmitGt(OutputLines& output) {
    output.push_back(OperatorMnemonic(">"));
}

}  // namespace basic
