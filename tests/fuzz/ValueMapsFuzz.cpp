// Fuzz target: the maps of values. The input is a sequence of operations on four variables, a
// few bytes each: items set and read at whole-number, fractional, negative, huge, text and null
// keys (reads that grow the array part among them), members set and read in varied letter case,
// members of items, copies between variables and items, deep comparison and clearing. Each runs
// on the machine's values and on a plain model built on ordered standard maps (items by key
// string, members by name without regard to case); after every operation both must hold the
// same entries, with the same keys and names as first given, in the same walk order.
#include "tests/fuzz/FuzzSupport.h"

#include "lib/Md5.h"
#include "lib/NumberText.h"
#include "lib/Text.h"
#include "vm/Value.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

constexpr std::size_t kVariables = 4;
// Copies can double a value at every step; the model stops copying past this many entries.
constexpr std::size_t kMostEntries = 2000;

struct SScalar {
    vm::ValueKind kind = vm::ValueKind::Null;
    double number = 0;
    std::string text;
};

// A value as the model keeps it. An empty map and no map count alike, as they do in a walk
// and in deep equality.
struct SModel;
struct SModelItem;
using ModelItems = std::map<std::string, SModelItem>;            // by key string, byte for byte
using ModelMembers = std::map<std::string, SModel, lib::iccmp>;  // keeps the first spelling
struct SModel {
    SScalar scalar;
    ModelMembers members;
    ModelItems items;
};
struct SModelItem {
    SScalar key;  // the key that made the item
    SModel value;
};

std::string KeyString(const SScalar& key) {
    switch (key.kind) {
        case vm::ValueKind::Number:
            return lib::FormatNumber(key.number);
        case vm::ValueKind::String: {
            lib::CMd5 digest;
            digest.Update(key.text);
            return '"' + digest.Finalize().HexDigest() + '"';
        }
        default:
            return "null";
    }
}

bool ScalarEquals(const SScalar& a, const SScalar& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == vm::ValueKind::Number) return a.number == b.number;
    return a.kind != vm::ValueKind::String || a.text == b.text;
}

bool ModelEquals(const SModel& a, const SModel& b) {
    if (!ScalarEquals(a.scalar, b.scalar) || a.members.size() != b.members.size() || a.items.size() != b.items.size())
        return false;
    for (auto i = a.members.begin(), j = b.members.begin(); i != a.members.end(); ++i, ++j)
        if (i->first != j->first || !ModelEquals(i->second, j->second)) return false;
    for (auto i = a.items.begin(), j = b.items.begin(); i != a.items.end(); ++i, ++j)
        if (!ScalarEquals(i->second.key, j->second.key) || !ModelEquals(i->second.value, j->second.value)) return false;
    return true;
}

std::size_t Entries(const SModel& model) {
    std::size_t count = model.members.size() + model.items.size();
    for (const auto& [name, member] : model.members) count += Entries(member);
    for (const auto& [text, item] : model.items) count += Entries(item.value);
    return count;
}

SModel& ModelItem(SModel& model, const SScalar& key) {
    return model.items.try_emplace(KeyString(key), SModelItem{key, {}}).first->second.value;
}

SModel& ModelMember(SModel& model, const std::string& name) {
    return model.members.try_emplace(name).first->second;
}

// Sets the scalar part alone, as an instruction writing a number or a text does; the maps stay.
void SetScalar(vm::CValue& value, const SScalar& scalar) {
    if (scalar.kind == vm::ValueKind::Number)
        value.SetNumber(scalar.number);
    else if (scalar.kind == vm::ValueKind::String)
        value.SetString(scalar.text);
    else
        value.ParseLiteral("null");
}

vm::CValue ValueOf(const SScalar& scalar) {
    vm::CValue value;
    SetScalar(value, scalar);
    return value;
}

// The same scalar exactly: a number's sign of zero counts, and a NaN matches a NaN.
bool SameScalar(const vm::CValue& value, const SScalar& scalar) {
    if (value.Kind() != scalar.kind) return false;
    if (scalar.kind == vm::ValueKind::String) return value.Text() == scalar.text;
    if (scalar.kind != vm::ValueKind::Number) return true;
    const double number = value.ToNumber();
    if (std::isnan(number) || std::isnan(scalar.number)) return std::isnan(number) && std::isnan(scalar.number);
    return number == scalar.number && std::signbit(number) == std::signbit(scalar.number);
}

// The value and the model hold the same: scalar, members by name in walk order, items by key in
// walk order, each item found again by its key.
void RequireSame(const vm::CValue& value, const SModel& model) {
    fuzz::Require(SameScalar(value, model.scalar), "the same scalar");
    const vm::CValue::MemberMap* members = value.PeekMembers();
    fuzz::Require((members ? members->size() : 0) == model.members.size(), "the same number of members");
    if (members) {
        auto expected = model.members.begin();
        std::size_t index = 0;
        for (const auto& [name, member] : *members) {
            fuzz::Require(name == expected->first, "the same member names in the same order");
            fuzz::Require(members->IndexOf(lib::ToUpper(name)) == index, "a member is found in any letter case");
            RequireSame(member, expected->second);
            ++expected;
            ++index;
        }
    }
    const vm::CValue::ItemMap* items = value.PeekItems();
    fuzz::Require((items ? items->size() : 0) == model.items.size(), "the same number of items");
    if (items) {
        auto expected = model.items.begin();
        for (const vm::CValue::ItemMap::SEntry& entry : *items) {
            fuzz::Require(SameScalar(entry.first, expected->second.key), "the same item keys in the same order");
            fuzz::Require(items->Find(entry.first) == entry.value, "an item is found by its key");
            RequireSame(*entry.value, expected->second.value);
            ++expected;
        }
    }
}

class CInput {
public:
    CInput(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool Done() const { return at >= size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

SScalar Number(double number) {
    return {vm::ValueKind::Number, number, {}};
}

SScalar Text(std::string text) {
    return {vm::ValueKind::String, 0, std::move(text)};
}

const std::array<const char*, 8> kTexts = {"", "a", "A", "1", "x", "hello", "-1", "0"};

SScalar ReadKey(CInput& input) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    static const std::array<double, 8> kHuge = {4294967295.0, 4294967296.0, 1e15,       9007199254740993.0,
                                                1e300,        kInfinity,    -kInfinity, std::nan("")};
    const std::uint8_t kind = input.Byte();
    const std::uint8_t n = input.Byte();
    switch (kind % 8) {
        case 0:
            return Number(n % 24);  // dense, from 0 up
        case 1:
            return Number(n * 3.0);  // sparse
        case 2:
            return Number(n % 24 + 1e-11);  // formats as the whole number
        case 3:
            return Number(n % 24 + 0.5);
        case 4:
            return Number(-static_cast<double>(n % 8));  // -0 among them
        case 5:
            return Number(kHuge[n % kHuge.size()]);
        case 6:
            return Text(kTexts[n % kTexts.size()]);
        default:
            return {};
    }
}

SScalar ReadScalar(CInput& input) {
    const std::uint8_t kind = input.Byte();
    const std::uint8_t n = input.Byte();
    if (kind % 4 == 0) return {};
    if (kind % 4 == 1) return Text(kTexts[n % kTexts.size()]);
    return Number(static_cast<std::int8_t>(n) / 4.0);
}

std::string ReadName(CInput& input) {
    static const std::array<const char*, 8> kNames = {"x", "X", "y", "Y", "name", "Name", "NAME", "b"};
    return kNames[input.Byte() % kNames.size()];
}

// A handle sharing the value's storage, as the machine pushes an assignment's target or source:
// it stays valid while the map that holds the value changes.
vm::CValue Handle(vm::CValue& value) {
    vm::CValue handle(false);
    handle.ShareFrom(value);
    return handle;
}

struct SState {
    std::array<vm::CValue, kVariables> values;
    std::array<SModel, kVariables> models;
};

void Step(SState& state, CInput& input) {
    const std::uint8_t operation = input.Byte();
    const std::size_t v = input.Byte() % kVariables;
    vm::CValue& value = state.values[v];
    SModel& model = state.models[v];
    switch (operation % 14) {
        case 0: {  // v[key] = scalar
            const SScalar key = ReadKey(input);
            const SScalar scalar = ReadScalar(input);
            vm::CValue item = Handle(value.Item(ValueOf(key)));
            SetScalar(item, scalar);
            ModelItem(model, key).scalar = scalar;
            break;
        }
        case 1: {  // v[key] read: made when missing
            const SScalar key = ReadKey(input);
            fuzz::Require(SameScalar(value.Item(ValueOf(key)), ModelItem(model, key).scalar), "an item reads back");
            break;
        }
        case 2: {  // v.name = scalar
            const std::string name = ReadName(input);
            const SScalar scalar = ReadScalar(input);
            SetScalar(value.Member(name), scalar);
            ModelMember(model, name).scalar = scalar;
            break;
        }
        case 3: {  // v.name read: made when missing
            const std::string name = ReadName(input);
            fuzz::Require(SameScalar(value.Member(name), ModelMember(model, name).scalar), "a member reads back");
            break;
        }
        case 4: {  // v[key].name = scalar: records in a list
            const SScalar key = ReadKey(input);
            const std::string name = ReadName(input);
            const SScalar scalar = ReadScalar(input);
            SetScalar(value.Item(ValueOf(key)).Member(name), scalar);
            ModelMember(ModelItem(model, key), name).scalar = scalar;
            break;
        }
        case 5: {  // v[key][key2] = scalar: a grid
            const SScalar key = ReadKey(input);
            const SScalar key2 = ReadKey(input);
            const SScalar scalar = ReadScalar(input);
            vm::CValue row = Handle(value.Item(ValueOf(key)));
            SetScalar(row.Item(ValueOf(key2)), scalar);
            ModelItem(ModelItem(model, key), key2).scalar = scalar;
            break;
        }
        case 6: {  // w = v
            const std::size_t w = input.Byte() % kVariables;
            state.values[w].AssignFrom(value);
            state.models[w] = SModel(model);
            break;
        }
        case 7: {  // a copy made aside, then moved into w
            const std::size_t w = input.Byte() % kVariables;
            vm::CValue copy(value);
            state.values[w] = std::move(copy);
            state.models[w] = SModel(model);
            break;
        }
        case 8: {  // w[key] = v, w another variable
            const std::size_t w = input.Byte() % kVariables;
            const SScalar key = ReadKey(input);
            if (w == v || Entries(model) + Entries(state.models[w]) > kMostEntries) break;
            vm::CValue target = Handle(state.values[w].Item(ValueOf(key)));
            target.AssignFrom(value);
            SModel copy(model);
            ModelItem(state.models[w], key) = std::move(copy);
            break;
        }
        case 9: {  // w = v[key]; w may be v itself
            const std::size_t w = input.Byte() % kVariables;
            const SScalar key = ReadKey(input);
            const vm::CValue source = Handle(value.Item(ValueOf(key)));
            state.values[w].AssignFrom(source);
            SModel copy(ModelItem(model, key));
            state.models[w] = std::move(copy);
            break;
        }
        case 10: {  // Equal(v, w)
            const std::size_t w = input.Byte() % kVariables;
            fuzz::Require(value.Equals(state.values[w]) == ModelEquals(model, state.models[w]),
                          "deep equality agrees with the model");
            break;
        }
        case 11:  // the items emptied
            value.GetItems()->clear();
            model.items.clear();
            break;
        case 12:  // the members emptied
            value.GetMembers()->Clear();
            model.members.clear();
            break;
        default: {  // v = scalar: the maps go
            const SScalar scalar = ReadScalar(input);
            value.AssignFrom(ValueOf(scalar));
            model = SModel{scalar, {}, {}};
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CInput input(data, size);
    SState state;
    while (!input.Done()) {
        Step(state, input);
        for (std::size_t v = 0; v < kVariables; ++v) RequireSame(state.values[v], state.models[v]);
    }
    return 0;
}
