// A component class is bound (its fields, operations and required classes) at its first
// look-up, not as the program starts, and only once; a field bound twice is refused then.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/registry.h"

namespace vantor {
namespace {

struct BoundOnLookUp : Component {
    int Level = 0;
    void Raise() { ++Level; }
    static inline int binds = 0;
};

struct FieldBoundTwice : Component {
    int Level = 0;
};

}  // namespace

VANTOR_COMPONENT(BoundOnLookUp) {
    ++BoundOnLookUp::binds;
    bind.field("Level", &BoundOnLookUp::Level).op("Raise", &BoundOnLookUp::Raise);
}

VANTOR_COMPONENT(FieldBoundTwice) { bind.field("Level", &FieldBoundTwice::Level).field("Level", &FieldBoundTwice::Level); }

namespace {

TEST(Registry, AClassIsBoundAtItsFirstLookUpAndOnlyThen) {
    Registry& registry = Registry::instance();
    EXPECT_EQ(BoundOnLookUp::binds, 0) << "registered as the program started, not bound";
    const ClassInfo* byName = registry.find("BoundOnLookUp");
    ASSERT_TRUE(byName);
    EXPECT_EQ(BoundOnLookUp::binds, 1);
    ASSERT_TRUE(byName->field("Level"));
    ASSERT_TRUE(byName->op("Raise"));
    EXPECT_EQ(registry.find(typeid(BoundOnLookUp)), byName);
    BoundOnLookUp c;
    EXPECT_EQ(registry.of(c), byName);
    EXPECT_TRUE(registry.findOperation(c, "Raise"));
    EXPECT_EQ(BoundOnLookUp::binds, 1) << "bound once, however it is looked up";
    EXPECT_EQ(byName->fields.size(), 1u);
}

TEST(Registry, AFieldBoundTwiceIsRefusedAtTheFirstLookUp) {
    EXPECT_THROW(Registry::instance().find("FieldBoundTwice"), std::logic_error);
    EXPECT_THROW(Registry::instance().find(typeid(FieldBoundTwice)), std::logic_error) << "and at every one after";
}

}  // namespace
}  // namespace vantor
