// The machine's one value type. A CValue is a handle to shared storage holding a scalar
// part (null, number or text, shared between copies until one of them writes it), named
// members and items keyed by values. Handles that share a storage name one variable;
// copying a CValue copies the value deeply.
//
// Values belong to the machine's thread: they are made, shared and dropped there only, and
// their reference counts are plain integers (vm/SharedRef.h). A value handed to another
// thread must be turned into a number or a text first.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "lib/OnDemand.h"
#include "lib/Text.h"
#include "vm/BlockPool.h"
#include "vm/ItemMap.h"
#include "vm/SharedRef.h"

namespace vm {

enum class ValueKind : std::int32_t { Null = 0, Number = 1, String = 2 };

// The scalar part. It may be shared by several storages and is then never written in
// place: every writer detaches first, writes number or text, empties key, then sets kind.
struct SValueStorageInstance {
    ValueKind kind = ValueKind::Null;
    double number = 0;
    std::string text;
    std::string key;  // cached key string; empty until first asked for
};

class CValue {
public:
    struct SValueStorage;
    using MemberMap = std::map<std::string, CValue, lib::iccmp, CPoolAllocator<std::pair<const std::string, CValue>>>;
    using ItemMap = CItemMap;

    // create true: a new storage holding a new Null; create false: an empty handle.
    explicit CValue(bool create = true);
    // Deep copy: a new storage that shares only scalar instances with the source.
    CValue(const CValue& other);
    CValue(CValue&& other) noexcept = default;
    CValue& operator=(CValue&& other) noexcept = default;
    // Assignment would be ambiguous between sharing and copying; say which with
    // `storage = other.storage` (share) or `storage->Assign(*other.storage)` (copy).
    CValue& operator=(const CValue& other) = delete;

    // A value with a new storage (no members, no items) that shares source's scalar part.
    static CValue WithScalarOf(const CValue& source);

    // A new storage holding a new Null; other handles of the old storage keep it.
    void Reset();
    // A new storage without instance and without maps; the first half of a copy.
    void CreateStorage();
    // Gives the storage a scalar part of its own (a new Null) when it shares one.
    void Detach();

    void SetNumber(double number);
    void SetString(std::string text);
    // Sets the value from the operand of a push: null, a quoted text or a number.
    void ParseLiteral(const std::string& literal);

    ValueKind Kind() const;
    bool IsNull() const { return Kind() == ValueKind::Null; }
    bool IsNumber() const { return Kind() == ValueKind::Number; }
    double ToNumber() const;
    std::string ToString() const;
    // The text that orders and finds items; cached in the scalar part.
    const std::string& GetKeyString() const;

    // The maps, created empty on first use.
    MemberMap* GetMembers();
    ItemMap* GetItems();
    // Member and item access: the entry is created holding Null when missing.
    CValue& Member(const std::string& name);
    CValue& Item(const CValue& key);

    bool ScalarEquals(const CValue& other) const;
    bool Equals(const CValue& other) const;
    bool operator<(const CValue& other) const;

    CSharedRef<SValueStorage> storage;

private:
    void NewInstance();
    double TextToNumber() const;
    const std::string& ComputeKeyString() const;
};

struct CValue::SValueStorage {
    CSharedRef<SValueStorageInstance> instance;
    lib::on_demand_obj<MemberMap> members;
    lib::on_demand_obj<ItemMap> items;

    // Value copy into this storage, which keeps its identity: every handle of it sees it.
    void Assign(const SValueStorage& source);
};

// Frees a storage whose last handle went; a storage freed meanwhile (a member or item of
// it) waits in a list instead of being freed inside, so a deep value takes no deep recursion.
void DestroySharedBlock(SSharedBlock<CValue::SValueStorage>* block);

// Made, read and written by nearly every instruction, hence inline.
inline CValue::CValue(bool create) {
    if (create) Reset();
}

inline void CValue::CreateStorage() {
    storage = CSharedRef<SValueStorage>::Make();
}

inline CValue CValue::WithScalarOf(const CValue& source) {
    CValue value(false);
    value.CreateStorage();
    value.storage->instance = source.storage->instance;
    return value;
}

inline void CValue::Detach() {
    if (storage->instance.use_count() > 1) NewInstance();
}

inline void CValue::SetNumber(double number) {
    Detach();
    SValueStorageInstance& scalar = *storage->instance;
    scalar.number = number;
    scalar.key.clear();
    scalar.kind = ValueKind::Number;
}

inline ValueKind CValue::Kind() const {
    return storage->instance->kind;
}

// Item lookups compare key strings at every step down the map, hence inline.
inline const std::string& CValue::GetKeyString() const {
    const std::string& key = storage->instance->key;
    return key.empty() ? ComputeKeyString() : key;
}

inline bool CValue::operator<(const CValue& other) const {
    return GetKeyString() < other.GetKeyString();
}

inline double CValue::ToNumber() const {
    const SValueStorageInstance& scalar = *storage->instance;
    return scalar.kind == ValueKind::Number ? scalar.number : TextToNumber();
}

}  // namespace vm
