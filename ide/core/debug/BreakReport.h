// The page the Status tab shows when the debugged program stops or is about to crash: the
// title, the error, where it stands, the function, and its local and global variables.
#pragma once

#include "ide/core/debug/BreakState.h"

#include <functional>
#include <string>

namespace ide {

// Colours one or more lines of BASIC text as HTML (the compiler's source rendering).
using SourceToHtmlFunction = std::function<std::string(const std::string&)>;

// The HTML body of the break page. `locationHtml` is the link to the stop's file and line, empty
// when it has no file; every variable line is rendered by `sourceToHtml`. The error and the
// function name are escaped here.
std::string BuildBreakReport(const SBreakState& state, const std::string& locationHtml,
                             const SourceToHtmlFunction& sourceToHtml);

}  // namespace ide
