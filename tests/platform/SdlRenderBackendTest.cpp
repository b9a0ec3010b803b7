#include <gtest/gtest.h>

#include <algorithm>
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

// An area's pixels are those of the whole at the same places, at its edges
// (whose neighbours lie outside it), over the stored rows' end (the first row
// under them takes the colours above it) and past the bitmap's sides, which
// clip the area.
TEST(SdlRenderBackendTest, AnAreaBleedsAsTheWhole) {
    auto bitmap = Bitmap::blank(9, 16);
    bitmap->fillRect({1, 1, 3, 2}, 0xFF112233);
    bitmap->setPixel(6, 2, 0x80445566);
    bitmap->setPixel(0, 5, 0x01AABBCC);
    bitmap->fillRect({4, 6, 5, 1}, 0xFF778899);  // the last stored row
    ASSERT_EQ(bitmap->storedHeight(), 7);
    const int rows = 8;
    std::vector<std::uint32_t> whole;
    bleedTransparentColours(*bitmap, whole, rows);
    ASSERT_EQ(whole.size(), 9u * rows);
    const IntRect areas[] = {{0, 0, 9, 8}, {2, 1, 1, 1},   {0, 2, 2, 3},  {5, 1, 3, 3},   {3, 5, 6, 3},
                             {-4, -2, 6, 5}, {7, 6, 10, 10}, {0, 7, 9, 1}, {4, 4, 0, 2}, {20, 0, 3, 3}};
    for (IntRect area : areas) {
        SCOPED_TRACE(testing::Message() << area.x << "," << area.y << " " << area.width << "x" << area.height);
        const IntRect asked = area;
        std::vector<std::uint32_t> part{1, 2, 3};
        bleedTransparentColours(*bitmap, area, part, rows);
        EXPECT_EQ(area.x, std::clamp(asked.x, 0, 9));
        EXPECT_EQ(area.y, std::clamp(asked.y, 0, rows));
        ASSERT_EQ(part.size(), static_cast<std::size_t>(area.width) * area.height);
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                EXPECT_EQ(part[y * area.width + x], whole[(area.y + y) * 9 + area.x + x]) << x << "," << y;
    }
}
