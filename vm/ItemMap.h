// The items of a value: entries keyed by values, one entry per key string. Keys that are
// whole numbers from 0 up sit in an array part at their own index, so that a[i] neither
// formats the number nor compares texts; all other keys sit in a hash part under their key
// string. A walk sees the entries in key-string order, as an ordered map would give them;
// the order is sorted when a walk first needs it after a change.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vm {

class CValue;

class CItemMap {
public:
    using key_type = CValue;
    using mapped_type = CValue;
    using value_type = std::pair<const CValue, CValue>;

    // Walks the entries in key-string order. An iterator that find gives is for reading that
    // one entry only.
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CItemMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = value_type*;
        using reference = value_type&;

        iterator() = default;
        reference operator*() const { return **position; }
        pointer operator->() const { return *position; }
        iterator& operator++() {
            if (++position == last) position = nullptr;
            return *this;
        }
        bool operator==(const iterator& other) const { return position == other.position; }

    private:
        friend class CItemMap;
        iterator(value_type* const* position, value_type* const* last) : position(position), last(last) {}

        value_type* const* position = nullptr;  // null at the end
        value_type* const* last = nullptr;
    };
    using const_iterator = iterator;

    CItemMap() = default;
    // Copies go through clear and insert, as the holder of a value's items makes them.
    CItemMap(const CItemMap&) = delete;
    CItemMap& operator=(const CItemMap&) = delete;
    ~CItemMap();

    bool empty() const { return entries == 0; }
    std::size_t size() const { return entries; }
    iterator begin() const;
    iterator end() const { return {}; }
    iterator find(const CValue& key) const;
    std::size_t count(const CValue& key) const { return find(key) == end() ? 0 : 1; }

    // The value of the key's item, created holding Null when missing; a new entry's key is a
    // new storage that shares the scalar part of the given key. A new entry beyond the item
    // limit (vm/RunLimits.h) throws "Too many items" instead, and so does Insert.
    CValue& FindOrCreate(const CValue& key);
    // Adds an entry; its key's key string must be new to the map.
    void Insert(CValue key, CValue value);
    // Adds deep copies of the entries whose key strings are new to the map.
    template <typename Iterator>
    void insert(Iterator first, Iterator last) {
        for (; first != last; ++first)
            if (find(first->first) == end()) Insert(first->first, first->second);
    }
    void clear();

private:
    // The array part's index for a key: a number whose key string is a whole number from 0
    // up to the limit, written without sign or leading zero.
    static bool ArrayIndex(const CValue& key, std::size_t& index);
    // The slot for the key's entry, null inside when the entry is missing; grows the array
    // part or adds a hash slot for it.
    value_type*& Place(const CValue& key);
    bool GrowArrayPart(std::size_t index);
    void SortOrder() const;

    std::vector<value_type*> arrayPart;  // by index; null where no item
    // By key string, viewing the text that each stored key keeps in its scalar part.
    std::unordered_map<std::string_view, value_type*> hashPart;
    std::size_t wholeKeysInHashPart = 0;  // keys there that could move to the array part
    std::size_t entries = 0;
    mutable std::vector<value_type*> order;  // the walk's order, valid while sorted is set
    mutable bool sorted = true;
};

}  // namespace vm
