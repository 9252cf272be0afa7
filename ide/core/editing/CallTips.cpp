// The table of known functions and the Scan compile that refreshes it.
#include "ide/core/editing/CallTips.h"

#include "compiler/CompiledProgram.h"
#include "lib/EditorText.h"
#include "lib/Text.h"

namespace ide {

namespace {

// Keyed by the table's own names, each mapped to its declaration text.
CallTipMap CallTipsOf(const basic::FunctionTable& functions) {
    CallTipMap tips;
    for (const auto& [name, info] : functions) tips[name] = info.declaration;
    return tips;
}

}  // namespace

// Gives the text between the first "(" and the first ")", trimmed. For example, "FUNCTION Area(w,
// h)" gives "w, h". Without "(", the whole declaration is used, and an unknown name gives an empty
// string.
std::string GetCallTip(const CallTipMap& tips, const std::string& name) {
    const auto found = tips.find(name);
    if (found == tips.end()) return std::string();
    const std::string& declaration = found->second;
    const std::size_t open = declaration.find('(');
    const std::size_t start = open == std::string::npos ? 0 : open + 1;
    const std::size_t close = declaration.find(')');
    const std::size_t end = close == std::string::npos || close < start ? declaration.size() : close;
    return lib::Trim(declaration.substr(start, end - start));
}

// Text that cannot be converted to ANSI gives nullopt rather than an empty table, so the caller
// can keep the tips it had.
std::optional<CallTipMap> ScanCallTips(const std::string& utf8Text, const std::string& documentPath) {
    const std::optional<std::string> text = lib::TryUtf8ToAnsi(utf8Text);
    if (!text) return std::nullopt;
    return CallTipsOf(basic::CompileProgram(documentPath, lib::SplitLines(*text), basic::CompilerMode::Scan).functions);
}

}  // namespace ide
