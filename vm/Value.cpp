// Values: storages made on demand, shared texts, members and items, key strings, literals
// and equality. Copy, comparison and freeing walk a value's levels with a list of their own
// instead of the native stack, so a value of any depth is handled.
#include "vm/Value.h"

#include <utility>
#include <vector>

#include "lib/Md5.h"
#include "lib/NumberText.h"
#include "vm/BlockPool.h"

namespace vm {

namespace {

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

bool HasEntries(const auto* map) {
    return map && !map->empty();
}

// Storages of a copy whose maps are still to be filled from the source's.
using PendingCopies = std::vector<std::pair<CValue::SValueStorage*, const CValue::SValueStorage*>>;

}  // namespace

CValue::SValueStorage& CValue::NewStorage() {
    SValueStorage* storage = PoolNew<SValueStorage>();
    storage->scalar.tag = tag == Tag::Empty ? Tag::Null : tag;
    storage->scalar.payload = payload;
    storage->scalar.storageReferences = 1;
    tag = Tag::Storage;
    payload.storage = storage;
    return *storage;
}

CValue::CValue(const CValue& other) : CValue(WithScalarOf(other)) {
    if (other.tag == Tag::Storage && other.payload.storage->HasMaps()) CopyMaps(Storage(), *other.payload.storage);
}

// The new storages are reached by nothing else while they are filled, so the order in which
// the levels are copied does not show.
void CValue::CopyMaps(SValueStorage& target, const SValueStorage& source) {
    PendingCopies pending{{&target, &source}};
    // A new value for one entry: the source's scalar part, and its maps later when it has any.
    auto startCopy = [&pending](const CValue& entry) {
        CValue copy = WithScalarOf(entry);
        if (entry.tag == Tag::Storage && entry.payload.storage->HasMaps())
            pending.emplace_back(&copy.Storage(), entry.payload.storage);
        return copy;
    };
    while (!pending.empty()) {
        const auto [to, from] = pending.back();
        pending.pop_back();
        to->members.CopyFrom(from->members, startCopy);
        if (const ItemMap* items = from->items.get()) {
            ItemMap& copies = *(to->items = std::make_unique<ItemMap>());
            items->ForEachUnordered(
                [&](const CValue& key, const CValue& item) { copies.Insert(WithScalarOf(key), startCopy(item)); });
        }
    }
}

// The target's scalar part first, then each map: emptied and given a deep copy of every entry
// of the source's, one entry after the other in walk order, or dropped when the source has
// none. A source inside the target, or the target inside the source, is copied as it stands
// at that step.
void CValue::AssignWithMaps(const CValue& source) {
    if (this == &source || SharesStorageWith(source)) return;
    const SValueStorage* from = source.HasStorage() ? source.payload.storage : nullptr;
    // Emptying the target's maps must not free the source.
    CValue keep(false);
    if (from) {
        keep.tag = Tag::Storage;
        keep.payload.storage = source.payload.storage;
        ++keep.payload.storage->scalar.storageReferences;
    }
    SValueStorage& target = Storage();
    target.scalar = WithScalarOf(source);
    if (!from || !from->members.Exists()) {
        target.members.Drop();
    } else {
        target.members.Clear();
        for (const auto& [name, member] : from->members) target.members.Add(name, CValue(member));
    }
    if (!from || !from->items) {
        std::unique_ptr<ItemMap> dropped = std::move(target.items);
    } else {
        if (target.items)
            target.items->clear();
        else
            target.items = std::make_unique<ItemMap>();
        for (const ItemMap::SEntry& entry : *from->items)
            target.items->Insert(WithScalarOf(entry.first), CValue(*entry.value));
    }
}

void CValue::SetString(std::string text) {
    SSharedText* shared = PoolNew<SSharedText>();
    shared->text = std::move(text);
    SetScalar(Tag::String, Payload{.text = shared});
}

void CValue::ParseLiteral(const std::string& literal) {
    if (IsNullWord(literal)) {
        SetScalar(Tag::Null, Payload{});
    } else if (literal.size() >= 2 && literal.front() == '"' && literal.back() == '"') {
        SetString(UnquoteLiteral(literal));
    } else {
        SetNumber(lib::ParseNumber(literal).value_or(0));
    }
}

// The number of a text or Null, for ToNumber: a text counts only when all of it reads as
// a number.
double CValue::TextToNumber() const {
    const CValue& scalar = Scalar();
    return scalar.tag == Tag::String ? lib::ParseNumber(scalar.payload.text->text).value_or(0) : 0;
}

std::string CValue::ToString() const {
    const CValue& scalar = Scalar();
    switch (scalar.tag) {
        case Tag::Number:
            return lib::FormatNumber(scalar.payload.number);
        case Tag::String:
            return scalar.payload.text->text;
        default:
            return {};
    }
}

const std::string& CValue::Text() const {
    static const std::string kNoText;
    const CValue& scalar = Scalar();
    return scalar.tag == Tag::String ? scalar.payload.text->text : kNoText;
}

std::string CValue::GetKeyString() const {
    const CValue& scalar = Scalar();
    switch (scalar.tag) {
        case Tag::Number:
            return lib::FormatNumber(scalar.payload.number);
        case Tag::String: {
            SSharedText& shared = *scalar.payload.text;
            if (shared.key.empty()) {
                lib::CMd5 digest;
                digest.Update(shared.text);
                shared.key = '"' + digest.Finalize().HexDigest() + '"';
            }
            return shared.key;
        }
        default:
            return "null";
    }
}

std::string* CValue::OwnText() {
    CValue& scalar = Scalar();
    if (scalar.tag != Tag::String || scalar.payload.text->references != 1) return nullptr;
    scalar.payload.text->key.clear();
    return &scalar.payload.text->text;
}

CValue::MemberMap* CValue::GetMembers() {
    MemberMap& members = Storage().members;
    members.Create();
    return &members;
}

CValue::ItemMap* CValue::GetItems() {
    std::unique_ptr<ItemMap>& items = Storage().items;
    if (!items) items = std::make_unique<ItemMap>();
    return items.get();
}

CValue& CValue::Member(const std::string& name) {
    MemberMap& members = *GetMembers();
    return members.ValueAt(members.FindOrAdd(name));
}

bool CValue::ScalarEquals(const CValue& other) const {
    const CValue& a = Scalar();
    const CValue& b = other.Scalar();
    if (a.Kind() != b.Kind()) return false;
    switch (a.Kind()) {
        case ValueKind::Number:
            return a.payload.number == b.payload.number;
        case ValueKind::String:
            return a.payload.text->text == b.payload.text->text;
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
        const MemberMap* firstMembers = a->PeekMembers();
        const MemberMap* secondMembers = b->PeekMembers();
        const ItemMap* firstItems = a->PeekItems();
        const ItemMap* secondItems = b->PeekItems();
        const bool hasMembers = HasEntries(firstMembers);
        const bool hasItems = HasEntries(firstItems);
        if (hasMembers != HasEntries(secondMembers) || hasItems != HasEntries(secondItems)) return false;
        if (hasMembers) {
            if (firstMembers->size() != secondMembers->size()) return false;
            for (std::size_t index = 0; index < firstMembers->size(); ++index) {
                if (firstMembers->NameAt(index) != secondMembers->NameAt(index)) return false;
                pending.emplace_back(&firstMembers->ValueAt(index), &secondMembers->ValueAt(index));
            }
        }
        if (hasItems) {
            if (firstItems->size() != secondItems->size()) return false;
            for (auto i = firstItems->begin(), j = secondItems->begin(); i != firstItems->end(); ++i, ++j) {
                if (!i->first.ScalarEquals(j->first)) return false;
                pending.emplace_back(i->value, j->value);
            }
        }
    }
    return true;
}

void DestroyStorage(CValue::SValueStorage* storage) {
    // Storages freed while one is being freed; the loop below frees them one by one.
    thread_local std::vector<CValue::SValueStorage*> waiting;
    thread_local bool freeing = false;
    if (freeing) {
        waiting.push_back(storage);
        return;
    }
    freeing = true;
    PoolDelete(storage);
    while (!waiting.empty()) {
        CValue::SValueStorage* next = waiting.back();
        waiting.pop_back();
        PoolDelete(next);
    }
    freeing = false;
}

}  // namespace vm
