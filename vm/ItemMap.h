// The items of a value: entries keyed by values, one entry per key string. Keys that are
// whole numbers from 0 up sit in an array part at their own index, where the value is held
// inline, so that a[i] neither formats the number nor compares texts; all other keys sit in
// a hash part under their key string. A walk sees the entries in key-string order, as an
// ordered map would give them; the order is sorted when a walk first needs it after a change.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "vm/Value.h"
#include "vm/ValueBlocks.h"

namespace vm {

class CItemMap {
public:
    // One entry as a walk sees it: its key, and its value where the map keeps it.
    struct SEntry {
        CValue first;
        const CValue* value;
    };
    // Walks are valid until the next FindOrCreate, Insert or clear: a read that finds an entry
    // of the hash part may grow the array part, which moves entries.
    using iterator = const SEntry*;

    CItemMap() = default;
    CItemMap(const CItemMap&) = delete;
    CItemMap& operator=(const CItemMap&) = delete;
    ~CItemMap();

    bool empty() const { return entries == 0; }
    std::size_t size() const { return entries; }
    iterator begin() const;
    iterator end() const;
    // The value of the key's item, or null when there is none; nothing is created.
    const CValue* Find(const CValue& key) const;
    std::size_t count(const CValue& key) const { return Find(key) ? 1 : 0; }

    // The value of the key's item, created holding Null when missing; a new entry's key is a
    // value of its own with the given key's scalar part. A new entry beyond the item limit
    // (vm/RunLimits.h) throws "Too many items" instead, and so does Insert. The value stays
    // where it is while the array part grows; an entry of the hash part may move into the
    // array part when a later entry is added.
    CValue& FindOrCreate(const CValue& key) {
        CValue* present = PresentInArrayPart(key);
        return present ? *present : FindOrAdd(key);
    }
    // Adds an entry; its key's key string must be new to the map.
    void Insert(CValue key, CValue value);
    void clear();

    // Visits every entry (key, value) in the order the parts keep them: no sort is needed.
    template <typename Visit>
    void ForEachUnordered(Visit visit) const {
        for (std::size_t index = 0; index < arrayPart.size(); ++index) {
            const CValue& value = arrayPart[index];
            if (!value.IsEmptyHandle()) visit(KeyAt(index), value);
        }
        for (const auto& [text, entry] : hashPart) visit(entry.key, entry.value);
    }

private:
    struct SHashEntry {
        CValue key;
        CValue value;
    };

    // The array part's index for a key: a number whose key string is a whole number from 0
    // up to the limit, written without sign or leading zero.
    static bool ArrayIndex(const CValue& key, std::size_t& index);
    // The key of the array part's entry at the index: the number that made the entry.
    CValue KeyAt(std::size_t index) const;
    // Keeps the key that makes an entry at the index when it is not the index itself.
    void NoteKey(std::size_t index, const CValue& key);
    // The key's item when the array part holds it: a[i] in a loop, found without a call.
    // The numbers convert through signed ones, one instruction each where unsigned ones take
    // a test and two paths; the array part stays far below the range of either.
    CValue* PresentInArrayPart(const CValue& key) {
        if (!key.IsNumber()) return nullptr;
        const double number = key.ToNumber();
        const auto size = static_cast<std::int64_t>(arrayPart.size());
        if (!(number >= 0) || std::signbit(number) || number >= static_cast<double>(size)) return nullptr;
        const auto whole = static_cast<std::int64_t>(number);
        if (static_cast<double>(whole) != number) return nullptr;
        CValue& value = arrayPart[static_cast<std::size_t>(whole)];
        return value.IsEmptyHandle() ? nullptr : &value;
    }
    CValue& FindOrAdd(const CValue& key);
    // The array slot for the index, grown to take it when the array part stays dense
    // enough; null otherwise.
    CValue* ArraySlot(std::size_t index);
    CValue& Added(std::size_t index, const CValue& key);
    void SortOrder() const;
    // In builds with assertions, after every change: the counts agree with the parts, the two
    // parts hold disjoint keys, and a kept walk order covers exactly the live entries in order.
    // A map of many entries is walked whole only when its size reaches a power of two or
    // entries moved, so that the check stays a fixed share of the work.
#ifdef NDEBUG
    void CheckInvariants(bool = false) const {}
#else
    void CheckInvariants(bool whole = false) const;
#endif

    CValueBlocks arrayPart;  // by index; an empty handle where there is no item
    std::unordered_map<std::string, SHashEntry> hashPart;
    // Keys of array-part entries made by a number other than the index (a fraction that
    // formats as the whole number): walks and comparisons see the key that made the entry.
    std::unordered_map<std::size_t, CValue> inexactKeys;
    std::size_t wholeKeysInHashPart = 0;  // keys there that could move to the array part
    std::size_t entries = 0;
    mutable std::vector<SEntry> order;  // the walk's order, valid while sorted is set
    mutable bool sorted = true;
};

// Every a[i] of a program comes here, hence inline.
inline CValue& CValue::Item(const CValue& key) {
    const bool hasItems = tag == Tag::Storage && payload.storage->items;
    return (hasItems ? payload.storage->items.get() : GetItems())->FindOrCreate(key);
}

}  // namespace vm
