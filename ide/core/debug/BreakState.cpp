// Reading the runtime's stop and crash reports. The prefixes are skipped by their length, not
// compared, so that a report reads the same whatever the words before the colons.
#include "ide/core/debug/BreakState.h"

#include "lib/NumberText.h"
#include "lib/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ide {

namespace {

constexpr std::size_t kFilePrefixLength = 6;       // "File: "
constexpr std::size_t kLinePrefixLength = 6;       // "Line: "
constexpr std::size_t kFunctionPrefixLength = 10;  // "Function: "
constexpr std::size_t kVariablePrefixLength = 10;  // "Variable: "
constexpr std::size_t kStateHeaderLines = 3;

// The line without its first `length` bytes; a shorter line stays whole.
std::string WithoutPrefix(const std::string& line, std::size_t length) {
    return line.size() >= length ? line.substr(length) : line;
}

SBreakState ReadState(std::deque<std::string> lines, std::string error) {
    SBreakState state;
    state.error = std::move(error);
    if (lines.size() < kStateHeaderLines) return state;
    state.location.file = WithoutPrefix(lines[0], kFilePrefixLength);
    state.location.line =
        static_cast<std::uint64_t>(std::max(lib::TextToInt(WithoutPrefix(lines[1], kLinePrefixLength)), 0));
    state.function = WithoutPrefix(lines[2], kFunctionPrefixLength);
    for (std::size_t i = kStateHeaderLines; i < lines.size(); ++i) {
        std::string variable = WithoutPrefix(lines[i], kVariablePrefixLength);
        if (!variable.empty() && variable[0] == '$')
            state.globals.push_back(std::move(variable));
        else
            state.locals.push_back(std::move(variable));
    }
    return state;
}

}  // namespace

SBreakState ParseStopText(const std::string& text) {
    return ReadState(lib::SplitLines(text), std::string());
}

SBreakState ParseCrashText(const std::string& text) {
    std::deque<std::string> lines = lib::SplitLines(text);
    std::string error = lines.front();  // SplitLines always gives at least one part
    lines.pop_front();
    return ReadState(std::move(lines), std::move(error));
}

}  // namespace ide
