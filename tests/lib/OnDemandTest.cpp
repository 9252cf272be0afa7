// The on-demand holder: created on first use, deep copies on assignment, and an
// assignment from an empty holder takes the object away.
#include "lib/OnDemand.h"

#include "lib/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Members = std::map<std::string, std::string, lib::iccmp>;
using Holder = lib::on_demand_obj<Members>;

// Peek only looks and returns null before any Get. The first Get creates an empty map, and later
// Gets return that same pointer.
TEST(OnDemand, CreatedOnlyWhenAskedFor) {
    Holder holder;
    EXPECT_EQ(holder.Peek(), nullptr);
    Members* members = holder.Get();
    ASSERT_NE(members, nullptr);
    EXPECT_TRUE(members->empty());
    EXPECT_EQ(holder.Get(), members);
    EXPECT_EQ(holder.Peek(), members);
}

// Assigning from a holder whose object was never made frees the target's object, so both end up
// null instead of the target keeping its old contents.
TEST(OnDemand, AssignmentFromAHolderWithoutObjectRemovesTheObject) {
    Holder source, target;
    (*target.Get())["x"] = "1";
    target = source;
    EXPECT_EQ(target.Peek(), nullptr);
    EXPECT_EQ(source.Peek(), nullptr);
}

// A source whose object was made but is empty still gives the target an object of its own,
// distinct from the source's.
TEST(OnDemand, AssignmentOfAnEmptyObjectCreatesOne) {
    Holder source, target;
    source.Get();
    target = source;
    ASSERT_NE(target.Peek(), nullptr);
    EXPECT_TRUE(target.Peek()->empty());
    EXPECT_NE(target.Peek(), source.Peek());
}

// Assignment copies into the target's existing object, so pointers to it stay valid. Keys here
// compare without case, so "NAME" overwrites the copied "Name" and "AGE" finds "age". Changes made
// on either side after the copy do not show on the other.
TEST(OnDemand, AssignmentCopiesAndReplacesElements) {
    Holder source, target;
    (*source.Get())["Name"] = "Ann";
    (*source.Get())["age"] = "7";
    (*target.Get())["old"] = "gone";
    const Members* kept = target.Peek();
    target = source;
    EXPECT_EQ(target.Peek(), kept);  // the existing object is reused
    EXPECT_EQ(*target.Peek(), *source.Peek());

    (*target.Get())["NAME"] = "Bob";
    EXPECT_EQ(source.Peek()->at("name"), "Ann");
    (*source.Get())["age"] = "8";
    EXPECT_EQ(target.Peek()->at("AGE"), "7");
}

// Self-assignment through a reference must keep the same object and its one element, not empty it
// before copying.
TEST(OnDemand, SelfAssignmentChangesNothing) {
    Holder holder;
    (*holder.Get())["a"] = "1";
    const Members* before = holder.Peek();
    Holder& same = holder;
    holder = same;
    EXPECT_EQ(holder.Peek(), before);
    EXPECT_EQ(holder.Peek()->size(), 1u);
}

// Node copies its children through the holder's assignment, so every level is copied. Adding "c"
// under the copy's "a" leaves root's "a" with only "b".
TEST(OnDemand, NestedHoldersCopyAllTheWayDown) {
    struct Node;
    using Children = std::map<std::string, Node>;
    struct Node {
        Node() = default;
        Node(const Node& other) { children = other.children; }
        Node& operator=(const Node& other) {
            children = other.children;
            return *this;
        }
        lib::on_demand_obj<Children> children;
    };
    Node root;
    (*(*root.children.Get())["a"].children.Get())["b"];
    Node copy;
    copy = root;
    (*(*copy.children.Get())["a"].children.Get())["c"];
    EXPECT_EQ(root.children.Peek()->at("a").children.Peek()->size(), 1u);
    EXPECT_EQ(copy.children.Peek()->at("a").children.Peek()->size(), 2u);
}

}  // namespace
