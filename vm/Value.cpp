// Values: storage and scalar instances, copy on write, members and items, key strings,
// literals and equality.
#include "vm/Value.h"

#include <utility>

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

CValue::CValue(const CValue& other) {
    CreateStorage();
    storage->Assign(*other.storage);
}

void CValue::Reset() {
    CreateStorage();
    NewInstance();
}

// The storage gets a new Null scalar part of its own.
void CValue::NewInstance() {
    storage->instance = std::allocate_shared<SValueStorageInstance>(CPoolAllocator<SValueStorageInstance>());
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

// The key's scalar alone finds the item, so the lookup makes no temporary key; a new
// entry's key gets a storage of its own that shares the scalar, without members or items.
CValue& CValue::Item(const CValue& key) {
    ItemMap& items = *GetItems();
    auto found = items.lower_bound(key);
    if (found == items.end() || key < found->first) found = items.emplace_hint(found, WithScalarOf(key), CValue());
    return found->second;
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
    if (!ScalarEquals(other)) return false;
    const bool hasMembers = HasEntries(storage->members);
    const bool hasItems = HasEntries(storage->items);
    if (hasMembers != HasEntries(other.storage->members) || hasItems != HasEntries(other.storage->items)) return false;
    if (hasMembers) {
        const MemberMap& a = *storage->members.Peek();
        const MemberMap& b = *other.storage->members.Peek();
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i->first != j->first || !i->second.Equals(j->second)) return false;
    }
    if (hasItems) {
        const ItemMap& a = *storage->items.Peek();
        const ItemMap& b = *other.storage->items.Peek();
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (!i->first.ScalarEquals(j->first) || !i->second.Equals(j->second)) return false;
    }
    return true;
}

void CValue::SValueStorage::Assign(const SValueStorage& source) {
    if (this == &source) return;
    instance = source.instance;
    members = source.members;
    items = source.items;
}

}  // namespace vm
