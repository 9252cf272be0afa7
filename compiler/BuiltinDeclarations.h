// The compiler's half of the built-in function table: the declarations of
// the runtime's 103 built-in functions and event handlers, with their
// argument counts. The runtime registers handlers under the same names.
#pragma once

#include "compiler/CompilerRecords.h"

#include <deque>

namespace basic {

// The 103 records in table order, built once: empty location, the
// declaration text, the name and the parameter count.
const std::deque<SFunctionInfo>& GetBuiltinFunctions();

}  // namespace basic
