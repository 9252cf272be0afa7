// Writers of the fixed AssemblyProgram lines that the statement and expression
// compilers produce. A line is appended, pushed to the front (resource data, which must
// run before the program), or placed before the trailing debug lines, so that labels,
// jumps and function starts stand in front of the debug marker of the line being compiled.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace basic {

using OutputLines = std::deque<std::string>;

// True for a line whose first five characters are "debug" (compared with case).
bool IsDebugLine(const std::string& line);

// Inserts the line in front of the run of debug lines at the end of the output.
void InsertBeforeDebugLines(OutputLines& output, const std::string& line);

// a + " " + b: a header directive and its operand.
std::string JoinWithSpace(const std::string& a, const std::string& b);

void EmitFunction(OutputLines& output, const std::string& name);  // before debug lines
void EmitReturn(OutputLines& output);
void EmitLabel(OutputLines& output, const std::string& label);
void EmitLabelBeforeDebugLines(OutputLines& output, const std::string& label);
void EmitNull(OutputLines& output);
void EmitDebugFile(OutputLines& output, const std::string& path);
void EmitDebugLine(OutputLines& output, std::uint64_t line);
void EmitPush(OutputLines& output, const std::string& literal);
void EmitPop(OutputLines& output);
void EmitPushData(OutputLines& output, const std::string& hex);  // at the front
void EmitPushRef(OutputLines& output, const std::string& name);
void EmitPushMemberRef(OutputLines& output, const std::string& name);
void EmitPushArrayItemRef(OutputLines& output);
void EmitPopVar(OutputLines& output, const std::string& name);
void EmitPopRef(OutputLines& output, const std::string& name);
void EmitPopRefAtFront(OutputLines& output, const std::string& name);  // at the front
void EmitAssign(OutputLines& output);
void EmitGoto(OutputLines& output, const std::string& label);
void EmitGotoBeforeDebugLines(OutputLines& output, const std::string& label);
void EmitIf(OutputLines& output, const std::string& label);
void EmitCall(OutputLines& output, const std::string& name);
void EmitPlus(OutputLines& output);
void EmitLt(OutputLines& output);
void EmitGt(OutputLines& output);

}  // namespace basic
