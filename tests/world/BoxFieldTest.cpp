#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

// A field stores what it is given, also a value that compares equal to the
// one it holds: a zero's sign shows in later arithmetic (a patrolling foe
// whose speed is -0 turns one way at a wall, +0 the other), and a NaN
// written over a NaN stays a NaN. Written through every kind of store.
TEST(BoxFieldTest, StoresValuesThatCompareEqual) {
    const Float nan = std::numeric_limits<Float>::quiet_NaN();
    struct Case {
        Float held, written;
    } cases[] = {{0.0, -0.0}, {-0.0, 0.0}, {nan, nan}, {-0.0, -0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " then " << c.written);
        BoxField<Float> assigned = c.held;
        assigned = c.written;
        BoxField<Float> copied = c.held;
        copied = BoxField<Float>(c.written);
        BoxField<Float> scaled = c.held;
        scaled *= 1.0;  // x * 1 keeps x's sign
        for (const Float stored : {Float{assigned}, Float{copied}}) {
            EXPECT_EQ(std::signbit(stored), std::signbit(c.written));
            EXPECT_EQ(std::isnan(stored), std::isnan(c.written));
        }
        EXPECT_EQ(std::signbit(Float{scaled}), std::signbit(c.held));
    }
    // The sign of a product or quotient follows the zero's sign.
    BoxField<Float> vx = 0.0;
    vx = -0.0;
    EXPECT_EQ(1 / Float{vx}, -std::numeric_limits<Float>::infinity());
    vx *= -1;
    EXPECT_EQ(1 / Float{vx}, std::numeric_limits<Float>::infinity());
}

}  // namespace
