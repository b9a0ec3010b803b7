/*
 * Checks that a display object outliving its parent reports no parent and can then join another.
 */
#include "platform/DisplayObject.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayObject, AChildOutlivingItsParentHasNoParent) {
    auto child = std::make_shared<DisplayObject>();
    {
        // The block's end drops this pointer, destroying the parent while the outer one keeps the
        // child alive.
        auto parent = std::make_shared<DisplayObject>();
        parent->addChild(child);
        EXPECT_EQ(child->parent(), parent.get());
    }
    EXPECT_EQ(child->parent(), nullptr);
    // Adding it elsewhere must not touch the destroyed parent.
    auto other = std::make_shared<DisplayObject>();
    other->addChild(child);
    EXPECT_EQ(child->parent(), other.get());
    EXPECT_EQ(other->children().size(), 1u);
}

}  // namespace
