// Exporting a program: the name the save dialog proposes, which kind of file a chosen name asks
// for, and the stand-alone program: a copy of the runtime that carries the compiled program, its
// title and its icon as resources, and runs them when started without arguments.
#pragma once

#include <string>

namespace ide {

// The proposed export name: the source's file name without its extension, as Linux programs are
// named (game.bas gives game, my.game.bas my.game).
std::string DefaultExportName(const std::string& sourcePath);

// True when the target's extension is "vmexe" in any letter case: a program file for the
// runtime; every other name becomes a stand-alone program.
bool IsProgramFileTarget(const std::string& target);

// Makes target a stand-alone program: a copy of the runtime with PROG_ASM (the program text),
// PROG_NAME (the title) and, when iconPath is not empty, PROG_ICO written language neutral. The
// copy is made beside the target and renamed over it only when the copy and the program and
// title resources were written; otherwise it is removed and an existing target stays as it was.
// A failing icon is not a failure (the runtime's own icon stays). A target that is the runtime
// itself is refused. The result has mode 0755. All paths are code-page text.
bool BuildStandAloneProgram(const std::string& runtime, const std::string& target, const std::string& programText,
                            const std::string& programName, const std::string& iconPath);

}  // namespace ide
