// Values: storage and scalar instances, copy on write, members and items, key strings,
// literals and equality. Copy, comparison and freeing walk a value's levels with a list of
// their own instead of the native stack, so a value of any depth is handled.
#include "vm/Value.h"

#include <utility>
#include <vector>

#include "lib/Md5.h"
#include "lib/NumberText.h"
#include "vm/BlockPool.h"

namespace vm {

namespace {

bool HasEntries(const auto& holder) {
    const auto* map = holder.Peek();
    return map && !map->empty();
}

// Unquotes a literal text: the bytes between the outer quotes, each doubled quote made one.
std::string UnquoteLiteral(const std::string& literal) {
    std::string text;
    text.reserve(literal.size() - 2);
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        text += literal[i];
        if (literal[i] == '"' && i + 2 < literal.size() && literal[i + 1] == '"') ++i;
    }
    return text;
}

bool IsNullWord(const std::string& text) {
    return text.size() == 4 && (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'u' && (text[2] | 0x20) == 'l' &&
           (text[3] | 0x20) == 'l';
}

}  // namespace

namespace {

// A storage of a copy whose maps are still to be filled from the source's.
struct SPendingCopy {
    CValue::SValueStorage* target;
    const CValue::SValueStorage* source;
};

// A new handle for one entry of a copy: a storage sharing the source's scalar part, whose
// maps wait in the list when the source has any.
CValue StartCopy(const CValue& source, std::vector<SPendingCopy>& pending) {
    CValue copy = CValue::WithScalarOf(source);
    const CValue::SValueStorage& from = *source.storage;
    if (from.members.Peek() || from.items.Peek()) pending.push_back({copy.storage.get(), &from});
    return copy;
}

void CopyEntries(const CValue::MemberMap& source, CValue::MemberMap& target, std::vector<SPendingCopy>& pending) {
    for (const auto& [name, member] : source) target.emplace_hint(target.end(), name, StartCopy(member, pending));
}

void CopyEntries(const CValue::ItemMap& source, CValue::ItemMap& target, std::vector<SPendingCopy>& pending) {
    for (const auto& [key, item] : source) target.Insert(StartCopy(key, pending), StartCopy(item, pending));
}

// Gives the new storage's holder a map with the source's entries, when the source has a map.
template <typename Map>
void CopyMap(const lib::on_demand_obj<Map>& source, lib::on_demand_obj<Map>& target,
             std::vector<SPendingCopy>& pending) {
    if (const Map* map = source.Peek()) CopyEntries(*map, *target.Get(), pending);
}

}  // namespace

// The same value as a new storage made and assigned from the source's, built level by level
// from a list: the new storages are reached by nothing else, so the order does not show.
CValue::CValue(const CValue& other) {
    *this = WithScalarOf(other);
    std::vector<SPendingCopy> pending{{storage.get(), other.storage.get()}};
    while (!pending.empty()) {
        const SPendingCopy next = pending.back();
        pending.pop_back();
        CopyMap(next.source->members, next.target->members, pending);
        CopyMap(next.source->items, next.target->items, pending);
    }
}

void CValue::Reset() {
    CreateStorage();
    NewInstance();
}

// The storage gets a new Null scalar part of its own.
void CValue::NewInstance() {
    storage->instance = CSharedRef<SValueStorageInstance>::Make();
}

void CValue::SetString(std::string text) {
    Detach();
    SValueStorageInstance& scalar = *storage->instance;
    scalar.text = std::move(text);
    scalar.key.clear();
    scalar.kind = ValueKind::String;
}

void CValue::ParseLiteral(const std::string& literal) {
    Detach();
    if (IsNullWord(literal)) {
        storage->instance->kind = ValueKind::Null;
    } else if (literal.size() >= 2 && literal.front() == '"' && literal.back() == '"') {
        SetString(UnquoteLiteral(literal));
    } else {
        SetNumber(lib::ParseNumber(literal).value_or(0));
    }
}

// The number of a text or Null, for ToNumber: a text counts only when all of it reads as
// a number.
double CValue::TextToNumber() const {
    const SValueStorageInstance& scalar = *storage->instance;
    return scalar.kind == ValueKind::String ? lib::ParseNumber(scalar.text).value_or(0) : 0;
}

std::string CValue::ToString() const {
    const SValueStorageInstance& scalar = *storage->instance;
    switch (scalar.kind) {
        case ValueKind::Number:
            return lib::FormatNumber(scalar.number);
        case ValueKind::String:
            return scalar.text;
        default:
            return {};
    }
}

const std::string& CValue::ComputeKeyString() const {
    SValueStorageInstance& scalar = *storage->instance;
    switch (scalar.kind) {
        case ValueKind::Number:
            scalar.key = lib::FormatNumber(scalar.number);
            break;
        case ValueKind::String: {
            lib::CMd5 digest;
            digest.Update(scalar.text);
            scalar.key = '"' + digest.Finalize().HexDigest() + '"';
            break;
        }
        default:
            scalar.key = "null";
            break;
    }
    return scalar.key;
}

CValue::MemberMap* CValue::GetMembers() {
    return storage->members.Get();
}

CValue::ItemMap* CValue::GetItems() {
    return storage->items.Get();
}

CValue& CValue::Member(const std::string& name) {
    MemberMap& members = *GetMembers();
    auto found = members.lower_bound(name);
    if (found == members.end() || members.key_comp()(name, found->first))
        found = members.emplace_hint(found, name, CValue());
    return found->second;
}

// The key's scalar alone finds the item; a new entry's key gets a storage of its own that
// shares the scalar, without members or items.
CValue& CValue::Item(const CValue& key) {
    return GetItems()->FindOrCreate(key);
}

bool CValue::ScalarEquals(const CValue& other) const {
    const SValueStorageInstance& a = *storage->instance;
    const SValueStorageInstance& b = *other.storage->instance;
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case ValueKind::Number:
            return a.number == b.number;
        case ValueKind::String:
            return a.text == b.text;
        default:
            return true;
    }
}

bool CValue::Equals(const CValue& other) const {
    std::vector<std::pair<const CValue*, const CValue*>> pending{{this, &other}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (!a->ScalarEquals(*b)) return false;
        const SValueStorage& first = *a->storage;
        const SValueStorage& second = *b->storage;
        const bool hasMembers = HasEntries(first.members);
        const bool hasItems = HasEntries(first.items);
        if (hasMembers != HasEntries(second.members) || hasItems != HasEntries(second.items)) return false;
        if (hasMembers) {
            const MemberMap& x = *first.members.Peek();
            const MemberMap& y = *second.members.Peek();
            if (x.size() != y.size()) return false;
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
                if (i->first != j->first) return false;
                pending.emplace_back(&i->second, &j->second);
            }
        }
        if (hasItems) {
            const ItemMap& x = *first.items.Peek();
            const ItemMap& y = *second.items.Peek();
            if (x.size() != y.size()) return false;
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
                if (!i->first.ScalarEquals(j->first)) return false;
                pending.emplace_back(&i->second, &j->second);
            }
        }
    }
    return true;
}

void CValue::SValueStorage::Assign(const SValueStorage& source) {
    if (this == &source) return;
    instance = source.instance;
    members = source.members;
    items = source.items;
}

void DestroySharedBlock(SSharedBlock<CValue::SValueStorage>* block) {
    // Storages freed while one is being freed; the loop below frees them one by one.
    thread_local std::vector<SSharedBlock<CValue::SValueStorage>*> waiting;
    thread_local bool freeing = false;
    if (freeing) {
        waiting.push_back(block);
        return;
    }
    freeing = true;
    PoolDelete(block);
    while (!waiting.empty()) {
        SSharedBlock<CValue::SValueStorage>* next = waiting.back();
        waiting.pop_back();
        PoolDelete(next);
    }
    freeing = false;
}

}  // namespace vm
