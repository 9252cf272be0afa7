// Running a fuzzed AssemblyProgram on the runtime machine without a window, to a bounded end.
// The machine stops at every line of every loaded function that carries debug lines, and at
// every instruction of the main program; a stopping debugger counts the stops and ends the run
// when they or the time are spent, so a program that loops or recurses ends too. The program
// runs loaded plain and loaded shaped, and when both runs end on their own they must agree.
#pragma once

#include <string>

namespace fuzz {

// Loads the program on a fresh machine and runs its main program, with the state text built
// now and then as the debugger would show it; twice, loaded plain and shaped, and ends the
// process when the two runs that ended on their own printed, drew or ended differently.
void RunBounded(const std::string& program);

}  // namespace fuzz
