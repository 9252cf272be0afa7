// The items of a value: the array part for whole-number keys, the hash part by key string
// for the rest, and the key-string order that walks see.
#include "vm/ItemMap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "lib/NumberText.h"
#include "vm/RunLimits.h"
#include "vm/VmAssert.h"

namespace vm {

namespace {

// Array indices stay below this, so an index fits in 32 bits and its text in ten digits.
constexpr double kIndexLimit = 4294967296.0;
constexpr std::size_t kMaxIndexDigits = 10;
// The array part grows to take an index only while it stays at least about half full: up to
// twice the entries it will hold, plus this much room for arrays that start at 1 or 2.
constexpr std::size_t kArraySlack = 16;
// Maps up to this many entries are checked whole after every change (in builds with assertions).
[[maybe_unused]] constexpr std::size_t kWhollyCheckedEntries = 16;

}  // namespace

CItemMap::~CItemMap() {
    clear();
}

bool CItemMap::ArrayIndex(const CValue& key, std::size_t& index) {
    if (!key.IsNumber()) return false;
    const double number = key.ToNumber();
    if (number >= 0 && number < kIndexLimit && !std::signbit(number) && number == std::floor(number)) {
        index = static_cast<std::size_t>(number);
        return true;
    }
    if (number == std::floor(number)) return false;  // a whole number out of range, or -0
    // A fraction that formats as a whole number (1.00000000001 gives 1) is that number's item.
    const std::string text = key.GetKeyString();
    if (text.empty() || text.size() > kMaxIndexDigits || (text[0] == '0' && text.size() > 1)) return false;
    std::size_t value = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9') return false;
        value = value * 10 + static_cast<std::size_t>(digit - '0');
    }
    if (static_cast<double>(value) >= kIndexLimit) return false;
    index = value;
    return true;
}

CValue CItemMap::KeyAt(std::size_t index) const {
    if (!inexactKeys.empty()) {
        auto inexact = inexactKeys.find(index);
        if (inexact != inexactKeys.end()) return CValue::WithScalarOf(inexact->second);
    }
    return CValue::FromNumber(static_cast<double>(index));
}

void CItemMap::NoteKey(std::size_t index, const CValue& key) {
    if (key.ToNumber() != static_cast<double>(index)) inexactKeys.insert_or_assign(index, CValue::WithScalarOf(key));
}

const CValue* CItemMap::Find(const CValue& key) const {
    std::size_t index = 0;
    if (ArrayIndex(key, index) && index < arrayPart.size()) {
        const CValue& value = arrayPart[index];
        return value.IsEmptyHandle() ? nullptr : &value;
    }
    auto found = hashPart.find(key.GetKeyString());
    return found == hashPart.end() ? nullptr : &found->second.value;
}

CValue& CItemMap::FindOrAdd(const CValue& key) {
    std::size_t index = 0;
    const bool whole = ArrayIndex(key, index);
    if (whole) {
        if (CValue* slot = ArraySlot(index)) return slot->IsEmptyHandle() ? Added(index, key) : *slot;
    }
    std::string text = key.GetKeyString();
    auto found = hashPart.find(text);
    if (found != hashPart.end()) return found->second.value;
    if (entries >= kMaxItemCount) ThrowTooManyItems();
    SHashEntry& entry =
        hashPart.emplace(std::move(text), SHashEntry{CValue::WithScalarOf(key), CValue()}).first->second;
    if (whole) ++wholeKeysInHashPart;
    ++entries;
    sorted = false;
    CheckInvariants();
    return entry.value;
}

// A new entry in an empty array slot.
CValue& CItemMap::Added(std::size_t index, const CValue& key) {
    if (entries >= kMaxItemCount) ThrowTooManyItems();
    CValue& value = arrayPart[index];
    value.Reset();
    NoteKey(index, key);
    ++entries;
    sorted = false;
    CheckInvariants();
    return value;
}

void CItemMap::Insert(CValue key, CValue value) {
    if (entries >= kMaxItemCount) ThrowTooManyItems();
    std::size_t index = 0;
    const bool whole = ArrayIndex(key, index);
    if (CValue* slot = whole ? ArraySlot(index) : nullptr) {
        *slot = std::move(value);
        NoteKey(index, key);
    } else {
        std::string text = key.GetKeyString();
        hashPart.emplace(std::move(text), SHashEntry{std::move(key), std::move(value)});
        if (whole) ++wholeKeysInHashPart;
    }
    ++entries;
    sorted = false;
    CheckInvariants();
}

// Grows the array part to take the index when it stays dense enough, and moves the entries
// of the hash part whose indices it now covers.
CValue* CItemMap::ArraySlot(std::size_t index) {
    if (index < arrayPart.size()) return &arrayPart[index];
    if (index + 1 > 2 * (entries + 1) + kArraySlack) return nullptr;
    const std::size_t size = std::max(index + 1, std::min(2 * arrayPart.size(), 2 * (entries + 1) + kArraySlack));
    arrayPart.GrowTo(size);
    if (wholeKeysInHashPart > 0) {
        for (auto entry = hashPart.begin(); entry != hashPart.end();) {
            std::size_t at = 0;
            if (ArrayIndex(entry->second.key, at) && at < arrayPart.size()) {
                arrayPart[at] = std::move(entry->second.value);
                NoteKey(at, entry->second.key);
                --wholeKeysInHashPart;
                entry = hashPart.erase(entry);
                sorted = false;  // the walk order points at the entry just freed
            } else {
                ++entry;
            }
        }
        CheckInvariants(true);
    }
    return &arrayPart[index];
}

void CItemMap::SortOrder() const {
    std::vector<std::pair<std::string, SEntry>> keyed;
    keyed.reserve(entries);
    for (std::size_t index = 0; index < arrayPart.size(); ++index) {
        if (!arrayPart[index].IsEmptyHandle())
            keyed.emplace_back(lib::FormatNumber(static_cast<double>(index)), SEntry{KeyAt(index), &arrayPart[index]});
    }
    for (const auto& [text, entry] : hashPart)
        keyed.emplace_back(text, SEntry{CValue::WithScalarOf(entry.key), &entry.value});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    order.clear();
    order.reserve(keyed.size());
    for (auto& [text, entry] : keyed) order.push_back(std::move(entry));
    sorted = true;
    CheckInvariants();
}

CItemMap::iterator CItemMap::begin() const {
    if (!sorted) SortOrder();
    return order.data();
}

CItemMap::iterator CItemMap::end() const {
    if (!sorted) SortOrder();
    return order.data() + order.size();
}

// The entries leave the map before they are freed: freeing a value can free others.
void CItemMap::clear() {
    CValueBlocks array = std::move(arrayPart);
    std::unordered_map<std::string, SHashEntry> hash = std::move(hashPart);
    hashPart.clear();
    inexactKeys.clear();
    order.clear();
    sorted = true;
    entries = 0;
    wholeKeysInHashPart = 0;
}

#ifndef NDEBUG
void CItemMap::CheckInvariants(bool whole) const {
    VM_ASSERT(!sorted || order.size() == entries);
    VM_ASSERT(wholeKeysInHashPart <= hashPart.size() && hashPart.size() <= entries);
    if (!whole && entries > kWhollyCheckedEntries && !std::has_single_bit(entries)) return;
    // Every live entry's value, with its key string.
    std::unordered_map<const CValue*, std::string> live;
    for (std::size_t index = 0; index < arrayPart.size(); ++index) {
        if (!arrayPart[index].IsEmptyHandle())
            live.emplace(&arrayPart[index], lib::FormatNumber(static_cast<double>(index)));
    }
    std::size_t wholeKeys = 0;
    for (const auto& [text, entry] : hashPart) {
        VM_ASSERT(text == entry.key.GetKeyString());
        std::size_t index = 0;
        if (ArrayIndex(entry.key, index)) {
            VM_ASSERT(index >= arrayPart.size());
            ++wholeKeys;
        }
        live.emplace(&entry.value, text);
    }
    VM_ASSERT(live.size() == entries);
    VM_ASSERT(wholeKeys == wholeKeysInHashPart);
    for (const auto& [index, key] : inexactKeys) {
        VM_ASSERT(index < arrayPart.size() && !arrayPart[index].IsEmptyHandle());
        VM_ASSERT(key.GetKeyString() == lib::FormatNumber(static_cast<double>(index)));
    }
    if (!sorted) return;
    // Strictly rising key strings of live entries, as many as there are: each entry once.
    const std::string* previous = nullptr;
    for (const SEntry& entry : order) {
        const auto found = live.find(entry.value);
        VM_ASSERT(found != live.end());
        VM_ASSERT(entry.first.GetKeyString() == found->second);
        VM_ASSERT(!previous || *previous < found->second);
        previous = &found->second;
    }
}
#endif

}  // namespace vm
