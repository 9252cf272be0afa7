// The editor's table of known functions: name -> declaration text, filled from the
// compiler's built-in functions and refreshed from the program's own FUNCTION lines by a
// Scan compile of the editor text. Names are looked up byte for byte, so a name typed in
// another letter case gets no tip. Declarations are code-page text like all program text.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace ide {

using CallTipMap = std::map<std::string, std::string>;

// The parameter list of the named function, trimmed: for "function Name(a, b)" the text
// "a, b". Empty for a name that is not in the table.
std::string GetCallTip(const CallTipMap& tips, const std::string& name);

// The functions that a Scan compile of the editor text finds: the built-ins and the
// program's own, also when the scan stops at an error (the error is not shown). The text
// is the editor's UTF-8; documentPath is the saved program's path (empty when untitled),
// which lets USE find its files. Nothing when the text is not valid UTF-8: the caller
// keeps the table it has.
std::optional<CallTipMap> ScanCallTips(const std::string& utf8Text, const std::string& documentPath);

}  // namespace ide
