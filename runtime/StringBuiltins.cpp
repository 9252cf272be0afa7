// The string built-ins. Texts are bytes of the active code page: positions, lengths and
// characters are bytes, comparisons are byte for byte, and positions the program sees count
// from 1. Arrays made here hold the parts as texts under the number keys 1..n plus one null
// item under n + 1.
#include "lib/IntConversion.h"
#include "lib/Text.h"
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/Vumo.h"
#include "vm/RunLimits.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

namespace pimlib {
namespace {

constexpr char kWhiteSpace[] = " \t\r\n";

void PushArray(vm::ValueStack* stack, const std::deque<std::string>& parts) {
    vm::CValue array;
    double k = 1;
    for (const std::string& part : parts) array.Item(NumberKey(k++)).SetString(part);
    array.Item(NumberKey(k));  // the closing null item
    stack->push_back(std::move(array));
}

void LTrim(CVumo&, vm::ValueStack* stack) {
    std::string text = TakeText(stack);
    std::size_t first = text.find_first_not_of(kWhiteSpace);
    vm::PushString(stack, first == std::string::npos ? std::string() : text.substr(first));
}

void RTrim(CVumo&, vm::ValueStack* stack) {
    std::string text = TakeText(stack);
    text.erase(text.find_last_not_of(kWhiteSpace) + 1);  // npos + 1 erases everything
    vm::PushString(stack, text);
}

void Trim(CVumo&, vm::ValueStack* stack) {
    vm::PushString(stack, lib::Trim(TakeText(stack)));
}

void UCase(CVumo&, vm::ValueStack* stack) {
    vm::PushString(stack, lib::ToUpper(TakeText(stack)));
}

void LCase(CVumo&, vm::ValueStack* stack) {
    std::string text = TakeText(stack);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    vm::PushString(stack, text);
}

// An empty search text is found at 1, also in the empty text.
void Find(CVumo&, vm::ValueStack* stack) {
    std::string what = TakeText(stack);
    std::string where = TakeText(stack);
    std::size_t at = where.find(what);
    vm::PushNumber(stack, at == std::string::npos ? 0 : static_cast<double>(at + 1));
}

// The length of Replace's result, known before the result is built.
std::size_t ReplacedLength(const std::string& where, const std::string& what, const std::string& with) {
    if (what.empty() || with.size() <= what.size()) return where.size();
    std::size_t count = 0;
    for (std::size_t at = where.find(what); at != std::string::npos; at = where.find(what, at + what.size())) ++count;
    return where.size() + count * (with.size() - what.size());
}

// Left to right, without overlap; inserted text is not searched again. An empty search text
// leaves the text unchanged (it would be found at every position). A result beyond the text
// limit ends the run with "Text too long".
void Replace(CVumo&, vm::ValueStack* stack) {
    std::string with = TakeText(stack);
    std::string what = TakeText(stack);
    std::string where = TakeText(stack);
    vm::CheckTextLength(ReplacedLength(where, what, with));
    vm::PushString(stack, lib::ReplaceAll(where, what, with));
}

void Len(CVumo&, vm::ValueStack* stack) {
    vm::PushNumber(stack, static_cast<double>(TakeText(stack).size()));
}

// A start from 1 up to the length + 1 (which gives the empty text) is accepted; any other
// start fails the call. A negative or NaN length means the rest of the text.
void Mid(CVumo&, vm::ValueStack* stack) {
    int64_t length = lib::TruncateToInt64(TakeNumber(stack));
    int64_t start = lib::TruncateToInt64(TakeNumber(stack) - 1);
    std::string text = TakeText(stack);
    if (start < 0 || start > static_cast<int64_t>(text.size())) throw std::out_of_range("Mid start outside the text");
    int64_t rest = static_cast<int64_t>(text.size()) - start;
    int64_t count = (length < 0 || length > rest) ? rest : length;
    vm::PushString(stack, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

// The first byte as a signed 8-bit number.
void Asc(CVumo&, vm::ValueStack* stack) {
    std::string text = TakeText(stack);
    vm::PushNumber(stack, text.empty() ? 0 : static_cast<signed char>(text[0]));
}

// The low 8 bits of the code; the zero byte gives the empty text.
void Chr(CVumo&, vm::ValueStack* stack) {
    auto byte = static_cast<char>(static_cast<uint32_t>(TakeInt(stack)) & 0xFF);
    vm::PushString(stack, byte == 0 ? std::string() : std::string(1, byte));
}

// An empty delimiter gives the whole text as the only part.
void Split(CVumo&, vm::ValueStack* stack) {
    std::string delimiter = TakeText(stack);
    std::string text = TakeText(stack);
    PushArray(stack, lib::Split(text, delimiter));
}

void SplitLines(CVumo&, vm::ValueStack* stack) {
    PushArray(stack, lib::SplitLines(TakeText(stack)));
}

void SplitCharacters(CVumo&, vm::ValueStack* stack) {
    std::deque<std::string> parts;
    for (char c : TakeText(stack)) parts.emplace_back(1, c);
    PushArray(stack, parts);
}

// The count of consecutive items 1, 2, 3, ... that exist and are something; items are looked
// up without being created.
void Size(CVumo&, vm::ValueStack* stack) {
    vm::CValue array = vm::PopValue(stack);
    double count = 0;
    if (const auto* items = array.PeekItems()) {
        for (;;) {
            const vm::CValue* item = items->Find(NumberKey(count + 1));
            if (!item || !IsSomething(*item)) break;
            ++count;
        }
    }
    vm::PushNumber(stack, count);
}

}  // namespace

void RegisterStringBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "LTrim", LTrim);
    RegisterBuiltin(machine, "RTrim", RTrim);
    RegisterBuiltin(machine, "Trim", Trim);
    RegisterBuiltin(machine, "UCase", UCase);
    RegisterBuiltin(machine, "LCase", LCase);
    RegisterBuiltin(machine, "Find", Find);
    RegisterBuiltin(machine, "Replace", Replace);
    RegisterBuiltin(machine, "Len", Len);
    RegisterBuiltin(machine, "Mid", Mid);
    RegisterBuiltin(machine, "Asc", Asc);
    RegisterBuiltin(machine, "Chr", Chr);
    RegisterBuiltin(machine, "Split", Split);
    RegisterBuiltin(machine, "SplitLines", SplitLines);
    RegisterBuiltin(machine, "SplitCharacters", SplitCharacters);
    RegisterBuiltin(machine, "Size", Size);
}

}  // namespace pimlib
