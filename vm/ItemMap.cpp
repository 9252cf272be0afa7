// The items of a value: the array part for whole-number keys, the hash part by key string
// for the rest, and the key-string order that walks see.
#include "vm/ItemMap.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "vm/BlockPool.h"
#include "vm/RunLimits.h"
#include "vm/Value.h"

namespace vm {

namespace {

// Array indices stay below this, so an index fits in 32 bits and its text in ten digits.
constexpr double kIndexLimit = 4294967296.0;
constexpr std::size_t kMaxIndexDigits = 10;
// The array part grows to take an index only while it stays at least about half full: up to
// twice the entries it will hold, plus this much room for arrays that start at 1 or 2.
constexpr std::size_t kArraySlack = 16;

using Entry = CItemMap::value_type;

Entry* NewEntry(CValue key, CValue value) {
    CPoolAllocator<Entry> allocator;
    Entry* entry = allocator.allocate(1);
    return new (entry) Entry(std::move(key), std::move(value));
}

void DeleteEntry(Entry* entry) {
    entry->~Entry();
    CPoolAllocator<Entry>().deallocate(entry, 1);
}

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
    const std::string& text = key.GetKeyString();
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

CItemMap::iterator CItemMap::find(const CValue& key) const {
    std::size_t index = 0;
    if (ArrayIndex(key, index) && index < arrayPart.size()) {
        value_type* const* slot = &arrayPart[index];
        return *slot ? iterator(slot, slot + 1) : end();
    }
    auto found = hashPart.find(std::string_view(key.GetKeyString()));
    return found == hashPart.end() || !found->second ? end() : iterator(&found->second, &found->second + 1);
}

CValue& CItemMap::FindOrCreate(const CValue& key) {
    if (entries >= kMaxItemCount && find(key) == end()) ThrowTooManyItems();
    value_type*& slot = Place(key);
    if (!slot) {
        slot = NewEntry(CValue::WithScalarOf(key), CValue());
        ++entries;
        sorted = false;
    }
    return slot->second;
}

void CItemMap::Insert(CValue key, CValue value) {
    if (entries >= kMaxItemCount) ThrowTooManyItems();
    value_type*& slot = Place(key);
    slot = NewEntry(std::move(key), std::move(value));
    ++entries;
    sorted = false;
}

// A new hash slot views the text of the given key's scalar part, which the stored key shares.
CItemMap::value_type*& CItemMap::Place(const CValue& key) {
    std::size_t index = 0;
    const bool whole = ArrayIndex(key, index);
    if (whole && (index < arrayPart.size() || GrowArrayPart(index))) return arrayPart[index];
    auto [slot, added] = hashPart.try_emplace(std::string_view(key.GetKeyString()), nullptr);
    if (added && whole) ++wholeKeysInHashPart;
    return slot->second;
}

// Grows the array part to take the index when it stays dense enough, and moves the entries
// of the hash part whose indices it now covers.
bool CItemMap::GrowArrayPart(std::size_t index) {
    if (index + 1 > 2 * (entries + 1) + kArraySlack) return false;
    arrayPart.resize(std::max(index + 1, std::min(2 * arrayPart.size(), 2 * (entries + 1) + kArraySlack)), nullptr);
    if (wholeKeysInHashPart == 0) return true;
    for (auto entry = hashPart.begin(); entry != hashPart.end();) {
        std::size_t at = 0;
        if (entry->second && ArrayIndex(entry->second->first, at) && at < arrayPart.size()) {
            arrayPart[at] = entry->second;
            --wholeKeysInHashPart;
            entry = hashPart.erase(entry);
        } else {
            ++entry;
        }
    }
    return true;
}

void CItemMap::SortOrder() const {
    order.clear();
    order.reserve(entries);
    for (value_type* entry : arrayPart)
        if (entry) order.push_back(entry);
    for (const auto& [text, entry] : hashPart)
        if (entry) order.push_back(entry);
    std::sort(order.begin(), order.end(), [](const value_type* a, const value_type* b) {
        return a->first.GetKeyString() < b->first.GetKeyString();
    });
    sorted = true;
}

CItemMap::iterator CItemMap::begin() const {
    if (!sorted) SortOrder();
    return order.empty() ? end() : iterator(order.data(), order.data() + order.size());
}

// The entries leave the map before they are freed: freeing a value can free others.
void CItemMap::clear() {
    std::vector<value_type*> array = std::move(arrayPart);
    std::unordered_map<std::string_view, value_type*> hash = std::move(hashPart);
    arrayPart.clear();
    hashPart.clear();
    order.clear();
    sorted = true;
    entries = 0;
    wholeKeysInHashPart = 0;
    for (value_type* entry : array)
        if (entry) DeleteEntry(entry);
    for (const auto& [text, entry] : hash)
        if (entry) DeleteEntry(entry);
}

}  // namespace vm
