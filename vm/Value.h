// The machine's one value type. A CValue is held inline (16 bytes): Null, a number, a shared
// text, or a handle to a storage that handles share. A value gets a storage only where it
// needs one: when a second handle names the same variable (a reference on the stack, a BYREF
// parameter, a member or item target) or when it has members or items. Handles that share
// a storage name one variable; copying a CValue copies the value deeply, and a copy without
// members or items needs no storage.
//
// Values belong to the machine's thread: they are made, shared and dropped there only, and
// the reference counts of storages and texts are plain integers. A value handed to another
// thread must be turned into a number or a text first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "lib/Text.h"
#include "vm/BlockPool.h"
#include "vm/MemberMap.h"

namespace vm {

class CItemMap;

enum class ValueKind : std::int32_t { Null = 0, Number = 1, String = 2 };

// A text that values share until one of them writes it; never written while shared.
struct SSharedText {
    std::string text;
    std::string key;  // cached key string; empty until first asked for
    std::uint32_t references = 1;
};

class CValue {
public:
    struct SValueStorage;
    using MemberMap = CMemberMap;
    using ItemMap = CItemMap;

    // create true: a new Null; create false: an empty handle, which only a slot that waits
    // for its first use holds.
    explicit CValue(bool create = true) : tag(create ? Tag::Null : Tag::Empty) {}
    // Deep copy: a value of its own, sharing only texts with the source.
    CValue(const CValue& other);
    CValue(CValue&& other) noexcept : tag(std::exchange(other.tag, Tag::Empty)), payload(other.payload) {}
    // The old content goes last: it may own what other was moved from.
    CValue& operator=(CValue&& other) noexcept {
        CValue old(std::move(*this));
        tag = std::exchange(other.tag, Tag::Empty);
        payload = other.payload;
        return *this;
    }
    // Assignment would be ambiguous between sharing and copying; say which with
    // ShareFrom (share) or AssignFrom (copy).
    CValue& operator=(const CValue& other) = delete;
    ~CValue() { Release(); }

    // A new value (no members, no items) with the source's scalar part.
    static CValue WithScalarOf(const CValue& source);
    // A new number of its own: an operation's result, made without passing through Null.
    static CValue FromNumber(double number) {
        CValue value;
        value.tag = Tag::Number;
        value.payload.number = number;
        return value;
    }
    // Makes this handle a new number of its own; other handles of the old storage keep it.
    void ReplaceWithNumber(double number) {
        Release();
        tag = Tag::Number;
        payload.number = number;
    }

    // A new Null of its own; other handles of the old storage keep it.
    void Reset() { *this = CValue(); }
    bool IsEmptyHandle() const { return tag == Tag::Empty; }

    void SetNumber(double number);
    void SetString(std::string text);
    // Sets the value from the operand of a push: null, a quoted text or a number.
    void ParseLiteral(const std::string& literal);

    ValueKind Kind() const;
    bool IsNull() const { return Kind() == ValueKind::Null; }
    bool IsNumber() const { return Kind() == ValueKind::Number; }
    double ToNumber() const;
    std::string ToString() const;
    // A text's own bytes; empty for a number or Null.
    const std::string& Text() const;
    // The text that orders and finds items; a text's is cached with the text.
    std::string GetKeyString() const;

    // The maps, created empty on first use; asking for one gives the value a storage.
    MemberMap* GetMembers();
    ItemMap* GetItems();
    // The maps if the value has them; never creates one.
    const MemberMap* PeekMembers() const;
    const ItemMap* PeekItems() const;
    // Member and item access: the entry is created holding Null when missing. The key's
    // scalar alone finds the item; a new entry's key is a value of its own with that scalar.
    // A member's reference is valid until a member is added to the same value.
    CValue& Member(const std::string& name);
    CValue& Item(const CValue& key);

    // This handle names the other's variable from now on; the other gets a storage first if it
    // has none, so that both see every later change.
    void ShareFrom(CValue& other);
    // Value copy into this value's variable: every handle of it sees the new value.
    void AssignFrom(const CValue& source);
    // True for a handle of a storage: a variable that other handles may name as well.
    bool HasStorage() const { return tag == Tag::Storage; }
    bool SharesStorageWith(const CValue& other) const {
        return tag == Tag::Storage && other.tag == Tag::Storage && payload.storage == other.payload.storage;
    }

    bool ScalarEquals(const CValue& other) const;
    bool Equals(const CValue& other) const;
    bool operator<(const CValue& other) const { return GetKeyString() < other.GetKeyString(); }

    // The text of the scalar part when no other value shares it, so that it may grow in place
    // (what it caches as key is dropped); null otherwise.
    std::string* OwnText();

private:
    // The tags of what may be shared come last, so that one test tells a value that shares
    // nothing.
    enum class Tag : std::uint8_t { Empty, Null, Number, String, Storage };
    union Payload {
        double number;
        SSharedText* text;
        SValueStorage* storage;
    };

    // The value whose tag is the scalar kind: this one, or its storage's scalar part.
    const CValue& Scalar() const;
    CValue& Scalar();
    // Gives this value a storage holding its scalar part, when it has none.
    SValueStorage& Storage() { return tag == Tag::Storage ? *payload.storage : NewStorage(); }
    SValueStorage& NewStorage();
    void SetScalar(Tag newTag, Payload newPayload);
    void Release();
    double TextToNumber() const;
    void AssignWithMaps(const CValue& source);
    // Gives the copy's storage the maps of the source's, level by level from a list of its own.
    static void CopyMaps(SValueStorage& target, const SValueStorage& source);

    Tag tag;
    // Used only by a storage's scalar part: the storage's reference count sits in the bytes
    // that alignment leaves free, which keeps a storage at 24 bytes.
    std::uint32_t storageReferences = 0;
    Payload payload{};
};

static_assert(sizeof(CValue) == kValueBytes);

// The storage shared by every handle of one variable: the scalar part and the maps.
struct CValue::SValueStorage {
    CValue scalar;  // never a handle itself
    MemberMap members;
    std::unique_ptr<ItemMap> items;

    bool HasMaps() const { return members.Exists() || items; }
};

// Frees a storage whose last handle went; a storage freed meanwhile (a member or item of
// it) waits in a list instead of being freed inside, so a deep value takes no deep recursion.
void DestroyStorage(CValue::SValueStorage* storage);

// Made, read and written by nearly every instruction, hence inline.
inline const CValue& CValue::Scalar() const {
    return tag == Tag::Storage ? payload.storage->scalar : *this;
}

inline CValue& CValue::Scalar() {
    return tag == Tag::Storage ? payload.storage->scalar : *this;
}

inline CValue CValue::WithScalarOf(const CValue& source) {
    const CValue& scalar = source.Scalar();
    CValue value;
    value.tag = scalar.tag == Tag::Empty ? Tag::Null : scalar.tag;
    value.payload = scalar.payload;
    if (value.tag == Tag::String) ++value.payload.text->references;
    return value;
}

inline void CValue::SetScalar(Tag newTag, Payload newPayload) {
    CValue& scalar = Scalar();
    const Tag oldTag = scalar.tag;
    SSharedText* const oldText = scalar.payload.text;
    scalar.tag = newTag;
    scalar.payload = newPayload;
    if (oldTag == Tag::String && --oldText->references == 0) PoolDelete(oldText);
}

inline void CValue::ShareFrom(CValue& other) {
    SValueStorage& storage = other.Storage();
    ++storage.scalar.storageReferences;
    CValue old(std::move(*this));
    tag = Tag::Storage;
    payload.storage = &storage;
}

inline void CValue::AssignFrom(const CValue& source) {
    const bool sourceHasMaps = source.tag == Tag::Storage && source.payload.storage->HasMaps();
    if (sourceHasMaps || (tag == Tag::Storage && payload.storage->HasMaps()))
        AssignWithMaps(source);
    else
        Scalar() = WithScalarOf(source);
}

inline void CValue::SetNumber(double number) {
    SetScalar(Tag::Number, Payload{.number = number});
}

inline ValueKind CValue::Kind() const {
    switch (Scalar().tag) {
        case Tag::Number:
            return ValueKind::Number;
        case Tag::String:
            return ValueKind::String;
        default:
            return ValueKind::Null;
    }
}

inline double CValue::ToNumber() const {
    const CValue& scalar = Scalar();
    return scalar.tag == Tag::Number ? scalar.payload.number : TextToNumber();
}

inline void CValue::Release() {
    if (tag < Tag::String) return;
    if (tag == Tag::String) {
        if (--payload.text->references == 0) PoolDelete(payload.text);
    } else if (--payload.storage->scalar.storageReferences == 0) {
        DestroyStorage(payload.storage);
    }
}

inline const CValue::MemberMap* CValue::PeekMembers() const {
    return tag == Tag::Storage && payload.storage->members.Exists() ? &payload.storage->members : nullptr;
}

inline const CValue::ItemMap* CValue::PeekItems() const {
    return tag == Tag::Storage ? payload.storage->items.get() : nullptr;
}

inline CValue& CMemberMap::ValueAt(std::size_t index) const {
    return Values()[index];
}

template <typename Copy>
void CMemberMap::CopyFrom(const CMemberMap& source, Copy copy) {
    Drop();
    if (!source.block) return;
    ++source.block->layout->references;
    block = NewBlock(source.block->layout);
    const std::size_t count = size();
    std::uninitialized_value_construct_n(Values(), count);
    for (std::size_t index = 0; index < count; ++index) Values()[index] = copy(source.ValueAt(index));
    CheckInvariants();
}

}  // namespace vm

// The item map holds values by value, so it comes once CValue is complete.
#include "vm/ItemMap.h"
