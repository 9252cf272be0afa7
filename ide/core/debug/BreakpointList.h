// The breakpoint list the IDE sends to the debugged runtime, and the one spelling of a source
// file's path that both the list and the compiled program's debug lines use, so that a
// breakpoint is hit whatever way its file was opened.
#pragma once

#include "ide/core/commands/DocumentBreakpoints.h"

#include <string>
#include <vector>

namespace ide {

// The path made absolute and lexically normal, with "/" separators: the form the compiler gives
// its debug lines when it compiles the file under this path.
std::string DebugSourcePath(const std::string& path);

// One line "(" + line + ")" + path per breakpoint, in the documents' order, joined with CR LF;
// the empty text when there is none. Documents without a path carry no breakpoints.
std::string BreakpointListText(const std::vector<SDocumentBreakpoints>& documents);

}  // namespace ide
