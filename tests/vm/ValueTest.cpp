// Values: copies and shared handles, members and items with their order, key strings,
// literals, conversions and equality.
#include "vm/Value.h"

#include "vm/RunLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vm {
namespace {

CValue Number(double number) {
    CValue value;
    value.SetNumber(number);
    return value;
}

CValue Text(const std::string& text) {
    CValue value;
    value.SetString(text);
    return value;
}

// The handle shares `value`'s storage, so a write through either one is seen by the other.
CValue Shared(CValue& value) {
    CValue handle(false);
    handle.ShareFrom(value);
    return handle;
}

// Keys are listed in walk order: numbers as their text, null as "null" and texts in quotes, so
// order tests can compare the walk with a literal list.
std::vector<std::string> ItemKeys(CValue& value) {
    std::vector<std::string> keys;
    for (const auto& [key, item] : *value.GetItems())
        keys.push_back(key.IsNumber() ? key.ToString() : key.IsNull() ? "null" : '"' + key.ToString() + '"');
    return keys;
}

// A copy is deep: after it, changes to `a` at any level do not reach `b`, and changes to `b` do
// not reach `a`.
TEST(ValueTest, CopyIsIndependentAtEveryDepth) {
    CValue a = Number(1);
    a.Member("m").SetNumber(2);
    a.Member("m").Item(Number(3)).SetString("deep");
    CValue b(a);

    a.SetNumber(10);
    a.Member("m").SetNumber(20);
    a.Member("m").Item(Number(3)).SetString("changed");
    EXPECT_EQ(b.ToNumber(), 1);
    EXPECT_EQ(b.Member("m").ToNumber(), 2);
    EXPECT_EQ(b.Member("m").Item(Number(3)).ToString(), "deep");

    b.Member("m").Item(Number(3)).SetString("other");
    EXPECT_EQ(a.Member("m").Item(Number(3)).ToString(), "changed");
}

TEST(ValueTest, SharedHandlesSeeEveryChange) {
    CValue a;
    CValue b = Shared(a);
    b.SetString("x");
    b.Member("new").SetNumber(1);
    b.Item(Number(5)).SetNumber(2);
    EXPECT_EQ(a.ToString(), "x");
    // Member lookup ignores case, so "NEW" finds the member made as "new".
    EXPECT_EQ(a.Member("NEW").ToNumber(), 1);
    EXPECT_EQ(a.Item(Number(5)).ToNumber(), 2);
}

TEST(ValueTest, AssignKeepsTheTargetStorageAndCopies) {
    CValue target = Number(1);
    CValue alias = Shared(target);
    CValue source = Text("t");
    source.Member("m").SetNumber(7);
    // AssignFrom writes into the target's existing storage, so `alias` sees the new text and
    // member. It copies the source, so later changes to `source` do not follow, and assigning a
    // value to itself keeps it.
    target.AssignFrom(source);
    EXPECT_EQ(alias.ToString(), "t");
    EXPECT_EQ(alias.Member("m").ToNumber(), 7);
    source.SetString("changed");
    source.Member("m").SetNumber(8);
    EXPECT_EQ(alias.ToString(), "t");
    EXPECT_EQ(alias.Member("m").ToNumber(), 7);
    target.AssignFrom(target);
    EXPECT_EQ(alias.ToString(), "t");
}

// A source with no members removes the target's member map entirely rather than leaving it empty.
TEST(ValueTest, AssignFromValueWithoutMembersDropsTheTargetsMap) {
    CValue target;
    target.Member("m").SetNumber(1);
    CValue source;
    target.AssignFrom(source);
    EXPECT_EQ(target.PeekMembers(), nullptr);
}

TEST(ValueTest, TextWithMembersKeepsBothThroughACopy) {
    CValue a = Text("hello");
    a.Member("x").SetNumber(1);
    CValue b(a);
    EXPECT_EQ(b.ToString(), "hello");
    EXPECT_EQ(b.Member("x").ToNumber(), 1);
}

// Reset gives only `a` new null storage; `b` still holds the old storage with 4.
TEST(ValueTest, ResetLeavesOtherHandlesTheOldStorage) {
    CValue a = Number(4);
    CValue b = Shared(a);
    a.Reset();
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(b.ToNumber(), 4);
}

TEST(ValueTest, ItemsIterateByKeyString) {
    CValue container;
    for (CValue key : {Number(2), Number(10), CValue(), Number(-2), Number(1), Text("x"), Number(-1)})
        container.Item(key);
    // Walks follow key-string order. The text key comes first because its key string starts with a
    // quote. Numbers follow as text, so "-1" < "-2" < "1" < "10" < "2", and "null" comes last.
    EXPECT_EQ(ItemKeys(container), (std::vector<std::string>{"\"x\"", "-1", "-2", "1", "10", "2", "null"}));
}

TEST(ValueTest, ItemIdentityFollowsFormattedKeys) {
    CValue container;
    container.Item(Number(1)).SetString("one");
    // Identity follows the formatted key: 1.00000000001 formats as 1 and finds "one". -0.0 formats
    // as "-0", a separate entry even though ScalarEquals calls it equal to 0. Text "1" is quoted,
    // another entry, which gives 4 in all.
    EXPECT_EQ(container.Item(Number(1.00000000001)).ToString(), "one");
    container.Item(Number(0)).SetString("zero");
    EXPECT_TRUE(container.Item(Number(-0.0)).IsNull());
    EXPECT_TRUE(container.Item(Text("1")).IsNull());
    EXPECT_EQ(container.GetItems()->size(), 4u);
    EXPECT_TRUE(Number(0).ScalarEquals(Number(-0.0)));

    // The entry keeps the key that made it: a walk sees it, and deep equality compares it.
    CValue made, exact;
    made.Item(Number(2.00000000001)).SetNumber(5);
    exact.Item(Number(2)).SetNumber(5);
    // The entry keeps 2.00000000001 as its key, and deep equality compares keys. So `made` differs
    // from `exact`, while a copy of `made` equals it.
    EXPECT_EQ(made.GetItems()->begin()->first.ToNumber(), 2.00000000001);
    EXPECT_FALSE(made.Equals(exact));
    EXPECT_TRUE(made.Equals(CValue(made)));
}

// Whole-number keys from 0 up live at their index, other keys by key string; a key that
// arrives before the array part reaches it moves there later. Every key keeps its item and
// walks keep the key-string order, whatever part holds the entry.
TEST(ValueTest, ItemsKeepIdentityAndOrderWhereverTheyAreKept) {
    CValue ascending, descending;
    // Key 100 is added while keys 0..99 do not exist yet, so the array part has not reached it.
    ascending.Item(Number(100)).SetString("far");  // before the array part reaches it
    ascending.Item(Number(4294967296.0)).SetString("beyond");
    ascending.Item(Number(-3)).SetString("negative");
    ascending.Item(Number(2.5)).SetString("fraction");
    ascending.Item(Number(-0.0)).SetString("minus zero");
    ascending.Item(Text("7")).SetString("text");
    for (int k = 0; k < 100; ++k) ascending.Item(Number(k)).SetNumber(k);
    for (int k = 99; k >= 0; --k) descending.Item(Number(k)).SetNumber(k);
    for (CValue key : {Number(100), Number(4294967296.0), Number(-3), Number(2.5), Number(-0.0), Text("7")})
        descending.Item(key).SetString(ascending.Item(key).ToString());

    // 100 keys from 0 to 99 plus the six other keys give 106 entries.
    EXPECT_EQ(ascending.GetItems()->size(), 106u);
    EXPECT_EQ(ascending.Item(Number(100)).ToString(), "far");
    // 99.99999999999 formats as 100, so it finds the existing entry and adds none.
    EXPECT_EQ(ascending.Item(Number(99.99999999999)).ToString(), "far");  // formats as 100
    EXPECT_EQ(ascending.Item(Number(0)).ToNumber(), 0);
    // -0.0 is still its own entry after 0 was written through the loop.
    EXPECT_EQ(ascending.Item(Number(-0.0)).ToString(), "minus zero");
    EXPECT_EQ(ascending.Item(Number(7)).ToNumber(), 7);
    EXPECT_EQ(ascending.Item(Text("7")).ToString(), "text");
    EXPECT_EQ(ascending.GetItems()->count(Number(4294967296.0)), 1u);
    EXPECT_EQ(ascending.GetItems()->size(), 106u);

    std::vector<std::string> keys = ItemKeys(ascending);
    // The check skips the one text key, whose listed form is not its key string.
    EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.end()));  // after the one text key
    // Building in opposite orders gives the same walk, and the two values are equal in both
    // directions, also through a copy.
    EXPECT_EQ(keys, ItemKeys(descending));
    EXPECT_TRUE(ascending.Equals(descending));
    EXPECT_TRUE(CValue(descending).Equals(ascending));
}

// The item map is allocated only on first use, and reading an item creates a null entry.
TEST(ValueTest, ReadingAnItemCreatesIt) {
    CValue container;
    EXPECT_EQ(container.PeekItems(), nullptr);
    EXPECT_TRUE(container.Item(Number(5)).IsNull());
    ASSERT_NE(container.PeekItems(), nullptr);
    EXPECT_EQ(container.GetItems()->size(), 1u);
}

TEST(ValueTest, StoredKeyDoesNotFollowLaterChangesOfTheKeyValue) {
    CValue container;
    CValue key = Number(1);
    container.Item(key).SetString("one");
    // The key is copied when the entry is made, so changing `key` afterwards leaves the entry
    // under 1.
    key.SetNumber(2);
    EXPECT_EQ(container.Item(Number(1)).ToString(), "one");
    EXPECT_EQ(ItemKeys(container), (std::vector<std::string>{"1"}));
}

TEST(ValueTest, MembersIgnoreCaseOfNames) {
    CValue value;
    value.Member("Name").SetNumber(1);
    EXPECT_EQ(value.Member("nAME").ToNumber(), 1);
    EXPECT_EQ(value.GetMembers()->size(), 1u);
}

// Names come in walk order under the spelling that made each member. The value must already have a
// member map, since PeekMembers is dereferenced.
std::vector<std::string> MemberNames(const CValue& value) {
    std::vector<std::string> names;
    for (const auto& [name, member] : *value.PeekMembers()) names.push_back(name);
    return names;
}

// Members are walked in the order of their names whatever the order they came in, each under
// the spelling that made it, and keep their values while the map grows around them.
TEST(ValueTest, MembersWalkInNameOrderAndKeepTheirValuesAsTheMapGrows) {
    CValue forward;
    CValue backward;
    std::vector<std::string> names;
    for (char letter = 'a'; letter <= 't'; ++letter) names.push_back(std::string(1, letter) + "Name");
    for (std::size_t index = 0; index < names.size(); ++index) {
        forward.Member(names[index]).SetNumber(static_cast<double>(index));
        backward.Member(names[names.size() - 1 - index]).SetNumber(static_cast<double>(names.size() - 1 - index));
    }
    // Both insertion orders walk as aName through tName.
    EXPECT_EQ(MemberNames(forward), names);
    EXPECT_EQ(MemberNames(backward), names);
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(forward.Member(names[index]).ToNumber(), static_cast<double>(index));
        EXPECT_EQ(backward.Member(names[index]).ToNumber(), static_cast<double>(index));
    }
    EXPECT_TRUE(forward.Equals(backward));

    CValue spelt;
    spelt.Member("B").SetNumber(1);
    spelt.Member("a").SetNumber(2);
    spelt.Member("b").SetNumber(3);
    // "b" reuses the entry made as "B" and keeps that spelling, with 3 replacing 1. The walk
    // ignores case, so "a" comes before "B".
    EXPECT_EQ(MemberNames(spelt), (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(spelt.Member("b").ToNumber(), 3);
}

// Records given the same names share a layout, so a member's position found in one holds in
// the others; records with other names have other layouts.
TEST(ValueTest, RecordsWithTheSameNamesShareALayout) {
    CValue first;
    CValue second;
    CValue other;
    for (CValue* record : {&first, &second, &other}) {
        record->Member("x").SetNumber(1);
        record->Member("y").SetNumber(2);
    }
    other.Member("a").SetNumber(0);
    // The layout depends on the set of names: `other` has an extra "a", so its layout and its
    // index for "y" differ. IndexOf ignores case, and a copy keeps the original's layout.
    EXPECT_EQ(first.PeekMembers()->LayoutId(), second.PeekMembers()->LayoutId());
    EXPECT_NE(first.PeekMembers()->LayoutId(), other.PeekMembers()->LayoutId());
    EXPECT_EQ(first.PeekMembers()->IndexOf("Y"), second.PeekMembers()->IndexOf("y"));
    EXPECT_NE(first.PeekMembers()->IndexOf("y"), other.PeekMembers()->IndexOf("y"));
    const CValue copy(first);
    EXPECT_EQ(copy.PeekMembers()->LayoutId(), first.PeekMembers()->LayoutId());
}

TEST(ValueTest, KeyStrings) {
    EXPECT_EQ(CValue().GetKeyString(), "null");
    EXPECT_EQ(Number(2.5).GetKeyString(), "2.5");
    EXPECT_EQ(Number(-0.0).GetKeyString(), "-0");
    EXPECT_EQ(Text("abc").GetKeyString(), "\"900150983cd24fb0d6963f7d28e17f72\"");
    EXPECT_EQ(Text("").GetKeyString(), "\"d41d8cd98f00b204e9800998ecf8427e\"");
    CValue changing = Number(1);
    EXPECT_EQ(changing.GetKeyString(), "1");
    // The key string is worked out from the current value, so it changes from "1" to "3" after
    // SetNumber.
    changing.SetNumber(3);
    EXPECT_EQ(changing.GetKeyString(), "3");
}

struct SLiteralCase {
    std::string literal;
    ValueKind kind;
    std::string text;  // for String
    double number;     // for Number
};

// Null is accepted in any case. Strings are quoted, with a doubled quote standing for one quote.
// An unterminated quote, an empty literal or trailing characters give Number 0, while a leading
// space, exponents, hex and inf parse.
TEST(ValueTest, ParseLiteral) {
    const std::vector<SLiteralCase> cases = {
        {"null", ValueKind::Null, "", 0},
        {"NULL", ValueKind::Null, "", 0},
        {"Null", ValueKind::Null, "", 0},
        {"\"a\"\"b\"", ValueKind::String, "a\"b", 0},
        {"\"\"", ValueKind::String, "", 0},
        {"\"\"\"\"", ValueKind::String, "\"", 0},
        {"\"x\"\"\"\"y\"", ValueKind::String, "x\"\"y", 0},
        {"\"abc", ValueKind::Number, "", 0},
        {"\"", ValueKind::Number, "", 0},
        {"", ValueKind::Number, "", 0},
        {"12abc", ValueKind::Number, "", 0},
        {"12 ", ValueKind::Number, "", 0},
        {" 12", ValueKind::Number, "", 12},
        {"1e3", ValueKind::Number, "", 1000},
        {"-2.5", ValueKind::Number, "", -2.5},
        {"0x10", ValueKind::Number, "", 16},
        {"inf", ValueKind::Number, "", std::numeric_limits<double>::infinity()},
    };
    for (const SLiteralCase& c : cases) {
        SCOPED_TRACE(c.literal);
        CValue value;
        value.ParseLiteral(c.literal);
        ASSERT_EQ(value.Kind(), c.kind);
        if (c.kind == ValueKind::String) {
            EXPECT_EQ(value.ToString(), c.text);
        } else if (c.kind == ValueKind::Number) {
            EXPECT_EQ(value.ToNumber(), c.number);
        }
    }
    // NaN is checked on its own because EXPECT_EQ never matches NaN.
    CValue nan;
    nan.ParseLiteral("nan");
    EXPECT_TRUE(std::isnan(nan.ToNumber()));
}

// Text converts only with nothing after the number: a trailing space or an embedded NUL gives 0.
// Null converts to 0 and "", and numbers show at most 10 decimals, for example 1/3 gives
// "0.3333333333".
TEST(ValueTest, Conversions) {
    EXPECT_EQ(Text(" 7").ToNumber(), 7);
    EXPECT_EQ(Text("7 ").ToNumber(), 0);
    EXPECT_EQ(Text(std::string("7\0", 2)).ToNumber(), 0);
    EXPECT_EQ(CValue().ToNumber(), 0);
    EXPECT_EQ(CValue().ToString(), "");
    EXPECT_EQ(Number(0.5).ToString(), "0.5");
    EXPECT_EQ(Number(-0.0).ToString(), "-0");
    EXPECT_EQ(Number(1.0 / 3).ToString(), "0.3333333333");
}

TEST(ValueTest, WritingASharedScalarDetachesIt) {
    CValue a = Text("same");
    CValue b(a);
    // A copy shares the text buffer until one side writes; SetNumber on `b` then detaches it,
    // leaving `a` unchanged.
    EXPECT_EQ(a.Text().data(), b.Text().data());  // one text until written
    b.SetNumber(1);
    EXPECT_EQ(a.ToString(), "same");
}

TEST(ValueTest, ScalarEquality) {
    EXPECT_TRUE(CValue().ScalarEquals(CValue()));
    EXPECT_FALSE(Number(1).ScalarEquals(Text("1")));
    EXPECT_TRUE(Text("a").ScalarEquals(Text("a")));
    EXPECT_FALSE(Text("a").ScalarEquals(Text("A")));
    // Scalar equality is strict on kind and case, and NaN never equals NaN.
    EXPECT_FALSE(Number(std::nan("")).ScalarEquals(Number(std::nan(""))));
}

TEST(ValueTest, DeepEquality) {
    CValue a = Number(1), b = Number(1);
    a.Member("x").Item(Number(1)).SetString("v");
    b.Member("x").Item(Number(1)).SetString("v");
    EXPECT_TRUE(a.Equals(b));
    b.Member("x").Item(Number(1)).SetString("w");
    EXPECT_FALSE(a.Equals(b));

    // Deep equality compares member spellings, so "name" and "NAME" differ even though lookup
    // treats them as one.
    CValue lower, upper;
    lower.Member("name");
    upper.Member("NAME");
    EXPECT_FALSE(lower.Equals(upper));

    // Empty maps count as equal to absent ones, and comparing does not create maps on `noMap`.
    CValue emptyMap, noMap;
    emptyMap.GetMembers();
    emptyMap.GetItems();
    EXPECT_TRUE(emptyMap.Equals(noMap));
    EXPECT_TRUE(noMap.Equals(emptyMap));
    EXPECT_EQ(noMap.PeekMembers(), nullptr);
    EXPECT_EQ(noMap.PeekItems(), nullptr);

    // Items and members are kept apart: item 1 and member "1" make unequal values.
    CValue withItem, withMember;
    withItem.Item(Number(1));
    withMember.Member("1");
    EXPECT_FALSE(withItem.Equals(withMember));
}

// Every ".b" of a.b.b.b = 1 adds a level; copying, comparing and freeing take no native
// stack per level, so a million levels are as safe as a few.
TEST(ValueTest, AMillionLevelsAreCopiedComparedAndFreed) {
    // This builds a chain a million members deep. Copying, Equals, AssignFrom and Reset must all
    // work without recursing once per level.
    constexpr int kLevels = 1000000;
    CValue deep;
    CValue* node = &deep;
    for (int level = 0; level < kLevels; ++level) node = &node->Member("b");
    node->SetNumber(1);

    {
        CValue copy(deep);
        EXPECT_TRUE(copy.Equals(deep));
        CValue* copyNode = &copy;
        for (int level = 0; level < kLevels; ++level) copyNode = &copyNode->Member("b");
        copyNode->SetNumber(2);
        // Changing only the deepest number makes the copy differ, which shows that Equals walks
        // the whole chain.
        EXPECT_FALSE(copy.Equals(deep));
    }
    CValue target = Number(5);
    target.AssignFrom(deep);
    EXPECT_TRUE(target.Equals(deep));
    // Reset frees both chains here; the copy was freed at the end of the inner scope.
    deep.Reset();
    target.Reset();
}

// One value holds at most the item limit; a new item beyond it is "Too many items" and changes
// nothing, while the items it has are still found and written.
TEST(ValueTest, ItemsStopAtTheLimit) {
    CValue array;
    CValue key;
    // Reusing one key object is fine because stored keys are copies. This fills keys 0 to
    // kMaxItemCount-1.
    for (std::size_t i = 0; i < kMaxItemCount; ++i) {
        key.SetNumber(static_cast<double>(i));
        array.Item(key);
    }
    // A number past the limit, a text and null are each new keys, and each throws CRunLimitError
    // "Too many items".
    for (const CValue& beyond : {Number(static_cast<double>(kMaxItemCount)), Text("new"), CValue()}) {
        try {
            array.Item(beyond);
            ADD_FAILURE() << "no error beyond the limit";
        } catch (const CRunLimitError& error) {
            EXPECT_STREQ(error.what(), "Too many items");
        }
    }
    // The failed inserts leave the size at the limit with no "new" entry, and an existing key can
    // still be written without growing the map.
    EXPECT_EQ(array.GetItems()->size(), kMaxItemCount);
    EXPECT_EQ(array.GetItems()->count(Text("new")), 0u);
    array.Item(Number(7)).SetNumber(70);
    EXPECT_EQ(array.GetItems()->size(), kMaxItemCount);
    EXPECT_EQ(array.GetItems()->Find(Number(7))->ToNumber(), 70);
}

}  // namespace
}  // namespace vm
