#include <gtest/gtest.h>

#include "world/BoxField.h"

namespace {

// Compound assignments on a field that reports to the box index compute as
// they would on the plain value: an Int scaled by a Float is scaled in
// Float, then cut toward zero.
TEST(BoxFieldTest, ComputesAsThePlainValue) {
    BoxField<Int> width = 10;
    Int plain = 10;
    width *= 1.55;
    plain *= 1.55;
    EXPECT_EQ(Int{width}, plain);
    width /= 4;
    plain /= 4;
    EXPECT_EQ(Int{width}, plain);
    width -= 7.9;
    plain -= 7.9;
    EXPECT_EQ(Int{width}, plain);
    EXPECT_EQ(width++, plain++);
    EXPECT_EQ(Int{--width}, --plain);
    BoxField<Float> x = 0.5;
    x += 1;
    x /= 3;
    EXPECT_DOUBLE_EQ(x, 0.5);
}

}  // namespace
