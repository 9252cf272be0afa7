// The messages the debugging commands show on the Status tab: all titled "Debugging" and
// pointing at the debugger's help topic.
#pragma once

#include "compiler/CompilerRecords.h"

#include <string>

namespace ide {

inline constexpr char kProgramRunningText[] = "Program is running";
inline constexpr char kProgramStoppedText[] = "Program stopped";
inline constexpr char kBreakRequestedText[] = "Program interruption requested, it will break on next statement";
inline constexpr char kStepIntoRequestedText[] = "Step Into requested, it will break on next step";
inline constexpr char kStepOverRequestedText[] = "Step Over requested, it will break on next step";
inline constexpr char kStepOutRequestedText[] = "Step Out requested, it will break on next step";
inline constexpr char kStartingDebuggerText[] = "Starting debugger...";

// A status message with this text, the title "Debugging" and the debugger help topic.
basic::SCompilerMessage DebuggingMessage(const std::string& text);

}  // namespace ide
