#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/SdlRenderBackend.h"

// An empty pixel beside a visible one is uploaded with that neighbour's
// colour at alpha 0 (left, then right, then above, then below); pixels with
// no visible neighbour and every visible pixel are uploaded unchanged.
TEST(SdlRenderBackendTest, EmptyPixelsTakeTheColourOfAVisibleNeighbour) {
    Bitmap bitmap(4, 3, 0);
    bitmap.setPixel(1, 1, 0xFF112233);
    bitmap.setPixel(2, 1, 0x80445566);
    std::vector<std::uint32_t> out;
    bleedTransparentColours(bitmap, out);
    ASSERT_EQ(out.size(), 12u);
    const std::uint32_t expected[3][4] = {
        {0x00000000, 0x00112233, 0x00445566, 0x00000000},
        {0x00112233, 0xFF112233, 0x80445566, 0x00445566},
        {0x00000000, 0x00112233, 0x00445566, 0x00000000},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(out[y * 4 + x], expected[y][x]) << x << "," << y;
    EXPECT_EQ(bitmap.getPixel(0, 1), 0u) << "the bitmap itself is untouched";

    Bitmap empty(0, 0);
    bleedTransparentColours(empty, out);
    EXPECT_TRUE(out.empty());
}
