#include "graphics/Gfx.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Offset {
    Int alignment, size, x, y;
};

TEST(Gfx, AlignmentOffsets) {
    // alignX(alignment, size) and alignY(alignment, size).
    const Offset cases[] = {
        {16, 5, -3, 0},    // centre rounds toward minus infinity
        {16, 4, -2, 0},    {2, 5, -5, 0},    {18, 5, -3, 0},  // centre wins over right
        {8, 5, 0, 0},      {-1, 5, -3, -3},  {16, 0, 0, 0},   {20, 80, -40, -80},
        {20, 30, -15, -30}, {36, 7, 0, -4},  // vertical centre wins over bottom
        {1, 7, 0, 0},      {9, 7, 0, 0},     {48, 7, -4, -4}, {3, 10, -10, 0},
        {34, 10, -10, -5}, {40, 10, 0, -5},  {0, 10, 0, 0},   {17, 9, -5, 0},
        // Extreme sizes saturate instead of overflowing.
        {-1, INT_MIN, 1 << 30, 1 << 30}, {6, INT_MIN, INT_MAX, INT_MAX}, {-1, INT_MAX, -(1 << 30), -(1 << 30)},
    };
    for (const Offset& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << ", size " << c.size);
        EXPECT_EQ(Gfx::alignX(c.alignment, c.size), c.x);
        EXPECT_EQ(Gfx::alignY(c.alignment, c.size), c.y);
    }
}

}  // namespace
