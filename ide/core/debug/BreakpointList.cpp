// The breakpoint list text and the debug spelling of source paths.
#include "ide/core/debug/BreakpointList.h"

#include "compiler/SourcePath.h"
#include "lib/Text.h"

#include <deque>
#include <filesystem>
#include <system_error>

namespace ide {

std::string DebugSourcePath(const std::string& path) {
    // An empty path stays empty instead of being made absolute against the current folder.
    if (path.empty()) return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // When absolute fails, the given path is normalized as it stands, so the breakpoint still gets
    // a spelling.
    return basic::NormalizeSourcePath(error ? path : absolute.string());
}

std::string BreakpointListText(const std::vector<SDocumentBreakpoints>& documents) {
    std::deque<std::string> lines;
    for (const SDocumentBreakpoints& document : documents) {
        if (document.path.empty()) continue;
        const std::string path = DebugSourcePath(document.path);
        for (const std::uint64_t line : document.lines) lines.push_back("(" + std::to_string(line) + ")" + path);
    }
    return lib::JoinLines(lines);
}

}  // namespace ide
