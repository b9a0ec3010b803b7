#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Files.h"

namespace effect_assets_test {

// The spark a hit throws: six of them start at 25 times the picture's size
// over the struck body and shrink back within a few frames. At that size
// each stays a small flash, smaller than a fighter (some 120 pixels): only
// its middle shows, solid at its heart and fading out, with no hard edge of
// a box anywhere.
TEST(EffectAssetsTest, AHitSparkIsASmallSoftFlashAtTheHitsStartScale) {
    constexpr double HIT_START_SCALE = 25;
    constexpr double MOST_FLASH = 110;  // pixels across at the start scale
    constexpr std::uint32_t SEEN = 0x40;  // alpha from which a pixel shows
    const auto spark = Bitmap::decodeFile(Files::assetRoot() + "art/sprites/generic/white_square.png");
    ASSERT_TRUE(spark);
    const int w = spark->width(), h = spark->height();
    auto alpha = [&](int x, int y) { return spark->getPixel(x, y) >> 24; };
    int left = w, right = -1, top = h, bottom = -1;
    std::uint32_t brightest = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            brightest = std::max(brightest, alpha(x, y));
            if (alpha(x, y) < SEEN) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "the spark shows";
    EXPECT_LE((right - left + 1) * HIT_START_SCALE, MOST_FLASH);
    EXPECT_LE((bottom - top + 1) * HIT_START_SCALE, MOST_FLASH);
    EXPECT_GE(brightest, 0xC0u) << "a bright heart";
    for (int k = 0; k < w; ++k) {
        EXPECT_LT(alpha(k, 0), SEEN) << "a clear rim at " << k << ", 0";
        EXPECT_LT(alpha(k, h - 1), SEEN) << "a clear rim at " << k << ", " << h - 1;
    }
}

}  // namespace effect_assets_test
