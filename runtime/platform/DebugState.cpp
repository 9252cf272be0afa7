// Building the state text of a stopped program and reading the breakpoint list. Variables are
// walked level by level with a list of their own, never by recursion, and what is shown is
// capped in depth, in lines and in path length, with a mark where more exists: a value of any
// depth or width gives a small text that is quick to build at every stop.
#include "runtime/platform/DebugState.h"

#include "lib/NumberText.h"
#include "lib/Text.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

namespace pimlib {

namespace {

// Longer texts are cut, so that one big string cannot flood the IDE's variable list.
constexpr std::size_t kMaxShownTextLength = 20;
// Levels of members and items shown below a variable. Records and grids of a game nest a few
// levels; a value nested deeper (a list linked through a member) shows its first levels.
constexpr std::size_t kMaxShownDepth = 16;
// Lines of one variable: more than anyone reads through in the IDE's list, and few enough that a
// big array leaves room for the variables listed after it.
constexpr std::size_t kMaxLinesPerVariable = 200;
// Lines of the whole state text, so that a program with many big variables still stops quickly
// and its report stays far below the channel's message size.
constexpr std::size_t kMaxShownLines = 2000;
// Bytes of a variable's path shown; longer paths are cut like long texts, so that very long
// names cannot make the report huge.
constexpr std::size_t kMaxShownPathLength = 200;
// What follows a path under which more exists than is shown: deeper levels, further lines.
constexpr std::string_view kMoreMark = " ...";
constexpr std::string_view kCutMark = "...";
constexpr std::string_view kVariablePrefix = "Variable: ";

using Item = vm::CItemMap::SEntry;

// Appends a part to a path, cutting the path at its shown length with a mark; a path that is
// cut already stays as it is.
void AppendToPath(std::string& path, std::string_view part) {
    if (path.size() > kMaxShownPathLength) return;
    const std::size_t room = kMaxShownPathLength - path.size();
    if (part.size() <= room) {
        path += part;
    } else {
        path += part.substr(0, room);
        path += kCutMark;
    }
}

// "[key]", cut as one part would be; appended piece by piece, which spares building it aside.
void AppendIndexToPath(std::string& path, std::string_view key) {
    AppendToPath(path, "[");
    AppendToPath(path, key);
    AppendToPath(path, "]");
}

bool HasEntries(const vm::CValue& value) {
    const auto* members = value.PeekMembers();
    const auto* items = value.PeekItems();
    return (members && !members->empty()) || (items && !items->empty());
}

// Number keys in ascending order; a NaN after every number, ties (0 and -0) in key-string order.
bool ShownAfter(const Item* a, const Item* b) {
    const double x = a->first.ToNumber();
    const double y = b->first.ToNumber();
    if (std::isnan(x) != std::isnan(y)) return std::isnan(x);
    if (x != y && !std::isnan(x)) return x > y;
    return a->first.GetKeyString() > b->first.GetKeyString();
}

// The members and items of one value in the order they are shown: members, the null item,
// number items in ascending order, text items. Number items wait in a heap, so that a wide
// array cut after a few lines is not sorted whole.
class CEntries {
public:
    explicit CEntries(const vm::CValue& value) {
        if (const vm::CValue::MemberMap* members = value.PeekMembers())
            for (const auto& [name, member] : *members) firstEntries.push_back({&member, &name});
        if (const vm::CValue::ItemMap* items = value.PeekItems()) {
            for (const Item& item : *items) {
                if (item.first.IsNull())
                    firstEntries.push_back({item.value, nullptr});
                else if (item.first.IsNumber())
                    numberItems.push_back(&item);
                else
                    textItems.push_back(&item);
            }
        }
        std::make_heap(numberItems.begin(), numberItems.end(), ShownAfter);
    }

    // The next entry's value, with its path made from the value's path; null when none is left.
    const vm::CValue* Next(const std::string& valuePath, std::string& path) {
        path = valuePath;
        if (next < firstEntries.size()) {
            const SEntry& entry = firstEntries[next++];
            if (entry.name) {
                AppendToPath(path, ".");
                AppendToPath(path, *entry.name);
            } else {
                AppendToPath(path, "[null]");
            }
            return entry.value;
        }
        const Item* item = nullptr;
        if (!numberItems.empty()) {
            std::pop_heap(numberItems.begin(), numberItems.end(), ShownAfter);
            item = numberItems.back();
            numberItems.pop_back();
            AppendIndexToPath(path, lib::FormatNumber(item->first.ToNumber()));
        } else if (nextText < textItems.size()) {
            item = textItems[nextText++];
            AppendIndexToPath(path, DebugValueText(item->first));
        }
        return item ? item->value : nullptr;
    }

private:
    struct SEntry {
        const vm::CValue* value;
        const std::string* name;  // a member's name; null for the null item
    };

    std::vector<SEntry> firstEntries;
    std::size_t next = 0;
    std::vector<const Item*> numberItems;
    std::vector<const Item*> textItems;
    std::size_t nextText = 0;
};

// The variable lines of a state text, within the caps.
class CVariableLines {
public:
    explicit CVariableLines(std::deque<std::string>& lines) : lines(lines) {}

    // Adds the lines of one variable; false once the whole text is full and nothing more fits.
    bool List(const std::string& name, const vm::CValue& value) {
        if (value.IsEmptyHandle()) return true;
        linesOfVariable = 0;
        std::string path;
        AppendToPath(path, name);
        std::vector<SLevel> levels;
        levels.reserve(kMaxShownDepth);
        if (!Visit(value, std::move(path), levels)) return !full;
        while (!levels.empty()) {
            std::string entryPath;
            const vm::CValue* entry = levels.back().entries.Next(levels.back().path, entryPath);
            if (!entry) {
                levels.pop_back();
                continue;
            }
            if (!Visit(*entry, std::move(entryPath), levels)) return !full;
        }
        return true;
    }

private:
    // A value whose members and items are being listed.
    struct SLevel {
        std::string path;
        CEntries entries;
    };

    // The value's own line, then its members and items as a new level (or the mark, at the
    // deepest level shown). False when a cap ends the variable.
    bool Visit(const vm::CValue& value, std::string path, std::vector<SLevel>& levels) {
        if (!value.IsNull() && !Add(path, " = " + DebugValueText(value))) return false;
        if (!HasEntries(value)) return true;
        if (levels.size() == kMaxShownDepth) return Add(path, kMoreMark);
        levels.push_back({std::move(path), CEntries(value)});
        return true;
    }

    // Adds the line; at a cap the line becomes the mark that more exists, and false ends the
    // variable (and the whole text, once full is set).
    bool Add(const std::string& path, std::string_view rest) {
        full = shownLines == kMaxShownLines;
        const bool capped = full || linesOfVariable == kMaxLinesPerVariable;
        std::string line(kVariablePrefix);
        line += path;
        line += capped ? kMoreMark : rest;
        lines.push_back(std::move(line));
        ++linesOfVariable;
        ++shownLines;
        return !capped;
    }

    std::deque<std::string>& lines;
    std::size_t shownLines = 0;
    std::size_t linesOfVariable = 0;
    bool full = false;
};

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
    const std::string& whole = value.Text();
    std::string text = whole.substr(0, kMaxShownTextLength);
    if (whole.size() > kMaxShownTextLength) text += kCutMark;
    for (char& byte : text)
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) byte = '?';
    // Appended in place: a literal + a temporary makes GCC 12 warn falsely (-Wrestrict) at -O3.
    std::string quoted = "\"";
    quoted += lib::ReplaceAll(text, "\"", "\"\"");
    quoted += '"';
    return quoted;
}

std::string DebugStateText(const vm::SCallFrame& frame) {
    std::deque<std::string> lines = {"File: " + std::string(frame.file), "Line: " + std::to_string(frame.line),
                                     "Function: " + std::string(frame.function)};
    CVariableLines variables(lines);
    bool room = true;
    if (frame.locals)
        for (auto local = frame.locals->begin(); room && local != frame.locals->end(); ++local)
            room = variables.List(local->first, local->second);
    if (frame.globals)
        for (auto global = frame.globals->begin(); room && global != frame.globals->end(); ++global)
            if (!IsHiddenGlobal(global->first)) room = variables.List(global->first, global->second);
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
