// Building the state text of a stopped program and reading the breakpoint list.
#include "runtime/platform/DebugState.h"

#include "lib/NumberText.h"
#include "lib/Text.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace pimlib {

namespace {

// Longer texts are cut, so that one big string cannot flood the IDE's variable list.
constexpr std::size_t kMaxShownTextLength = 20;

void AddVariableLines(const vm::CValue& value, const std::string& path, std::deque<std::string>& lines) {
    if (!value.storage) return;
    if (!value.IsNull()) lines.push_back("Variable: " + path + " = " + DebugValueText(value));
    if (const vm::CValue::MemberMap* members = value.storage->members.Peek())
        for (const auto& [name, member] : *members) AddVariableLines(member, path + "." + name, lines);
    const vm::CValue::ItemMap* items = value.storage->items.Peek();
    if (!items || items->empty()) return;
    std::vector<const std::pair<const vm::CValue, vm::CValue>*> numbers;
    for (const auto& item : *items)
        if (item.first.IsNull())
            AddVariableLines(item.second, path + "[null]", lines);
        else if (item.first.IsNumber())
            numbers.push_back(&item);
    std::stable_sort(numbers.begin(), numbers.end(),
                     [](auto* a, auto* b) { return a->first.ToNumber() < b->first.ToNumber(); });
    for (const auto* item : numbers)
        AddVariableLines(item->second, path + "[" + lib::FormatNumber(item->first.ToNumber()) + "]", lines);
    for (const auto& [key, item] : *items)
        if (key.Kind() == vm::ValueKind::String) AddVariableLines(item, path + "[" + DebugValueText(key) + "]", lines);
}

// The compiler's hidden variables of embedded data are named "$@" and a number.
bool IsHiddenGlobal(const std::string& name) {
    return name.size() >= 3 && name[1] == '@';
}

}  // namespace

std::string DebugValueText(const vm::CValue& value) {
    switch (value.Kind()) {
        case vm::ValueKind::Null:
            return "null";
        case vm::ValueKind::Number:
            return lib::FormatNumber(value.ToNumber());
        case vm::ValueKind::String:
            break;
    }
    std::string text = value.ToString();
    if (text.size() > kMaxShownTextLength) text = text.substr(0, kMaxShownTextLength) + "...";
    for (char& byte : text)
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) byte = '?';
    return "\"" + lib::ReplaceAll(text, "\"", "\"\"") + "\"";
}

std::string DebugStateText(const vm::SCallFrame& frame) {
    std::deque<std::string> lines = {"File: " + frame.file, "Line: " + std::to_string(frame.line),
                                     "Function: " + frame.function};
    if (frame.locals)
        for (const auto& [name, value] : *frame.locals) AddVariableLines(value, name, lines);
    if (frame.globals)
        for (const auto& [name, value] : *frame.globals)
            if (!IsHiddenGlobal(name)) AddVariableLines(value, name, lines);
    return lib::JoinLines(lines);
}

std::set<vm::SBreakpoint> ParseBreakpointList(const std::string& text) {
    std::set<vm::SBreakpoint> breakpoints;
    for (const std::string& line : lib::SplitLines(text)) {
        const std::size_t open = line.find('(');
        const std::size_t close = line.find(')');
        const std::size_t numberStart = open == std::string::npos ? 0 : open + 1;
        const std::size_t numberEnd = close == std::string::npos || close < numberStart ? line.size() : close;
        const int number = lib::TextToInt(line.substr(numberStart, numberEnd - numberStart));
        const std::string file = close == std::string::npos ? line : line.substr(close + 1);
        // A negative number names no line; it becomes 0, which matches nothing.
        breakpoints.insert({file, static_cast<std::uint64_t>(std::max(number, 0))});
    }
    return breakpoints;
}

}  // namespace pimlib
