// Running a fuzzed AssemblyProgram on the runtime machine without a window, to a bounded end,
// loaded plain and loaded shaped; when both runs end on their own they must agree. Two ways:
// - stepped: the machine stops at every line of every loaded function that carries debug lines,
//   and at every instruction of the main program; a stopping debugger counts the stops and ends
//   the run when they or the time are spent, so a program that loops or recurses ends too;
// - as it stands: no debug lines, so the code runs as a Build-mode program does and every
//   shaping applies; a counting built-in, called where each function starts (behind its
//   parameters) and at each label that a later jump names, ends it instead.
// Each run counts how many of the program's instructions the shaped load changed.
#pragma once

#include <string>

namespace fuzz {

// Loads the program on a fresh machine and runs its main program, with the state text built
// now and then as the debugger would show it, stepping as above.
void RunStepped(const std::string& program);

// Runs the program as it stands, with the counting calls added.
void RunAsItStands(const std::string& program);

}  // namespace fuzz
